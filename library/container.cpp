// Report containers as the shell sees them: the first entry named exactly doc.json
// (at the archive root) is read whole, its declared size checked
// before anything is inflated; containers the shell writes hold that one entry.
#include "library/library.h"

#include <archive.h>
#include <archive_entry.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

// Exactly "doc.json", as the front end reads it too: "DOC.JSON" is some other entry.
static bool isDocJsonName(const char* name) { return name && std::string_view(name) == "doc.json"; }

// Reads exactly `size` bytes; one byte more or less is a failure, so an entry that
// inflates beyond its declared size never grows the buffer.
static bool extractExactly(archive* a, int64_t size, std::string& bytes) {
    bytes.assign(static_cast<size_t>(size) + 1, '\0');
    size_t got = 0;
    while (got < bytes.size()) {
        la_ssize_t n = archive_read_data(a, bytes.data() + got, bytes.size() - got);
        if (n < 0) return false;
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got != static_cast<size_t>(size)) return false;
    bytes.resize(got);
    return true;
}

bool readDocJson(const std::string& containerPath, std::string& bytes) {
    if (!fileExists(containerPath)) return false;
    archive* a = archive_read_new();
    archive_read_support_format_zip_seekable(a);
    bool ok = false;
    if (archive_read_open_filename(a, containerPath.c_str(), 1 << 20) == ARCHIVE_OK) {
        archive_entry* entry;
        int r;
        while ((r = archive_read_next_header(a, &entry)) == ARCHIVE_OK || r == ARCHIVE_WARN) {
            if (!isDocJsonName(archive_entry_pathname(entry))) continue;
            // The first entry named doc.json decides, good or bad.
            int64_t size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : -1;
            ok = size >= 1 && size <= static_cast<int64_t>(kMaxDocJsonBytes) && extractExactly(a, size, bytes);
            break;
        }
    }
    archive_read_free(a);
    if (!ok) bytes.clear();
    return ok;
}

static bool writeOneEntry(archive* a, std::string_view bytes) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, "doc.json");
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, static_cast<la_int64_t>(bytes.size()));
    archive_entry_set_mtime(entry, 315532800, 0);  // a fixed entry time: same text, same bytes
    bool ok = archive_write_header(a, entry) == ARCHIVE_OK &&
              archive_write_data(a, bytes.data(), bytes.size()) == static_cast<la_ssize_t>(bytes.size());
    archive_entry_free(entry);
    return ok;
}

bool writeDocJson(const std::string& containerPath, std::string_view bytes) {
    if (bytes.empty() || bytes.size() > kMaxDocJsonBytes) return false;
    int fd;
    std::string temp = makeTempBeside(containerPath, fd);
    if (temp.empty()) return false;
    fchmod(fd, 0644);
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_set_options(a, "zip:compression=deflate,zip:compression-level=6");
    bool ok = archive_write_open_fd(a, fd) == ARCHIVE_OK && writeOneEntry(a, bytes);
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }
    return renameOver(temp, containerPath);
}

bool readStoredReport(const ShellState& state, const std::string& id, std::string& bytes) {
    return isValidStoredId(id) && readDocJson(reportPath(state, id), bytes);
}

// meta.name changes only when it is a string inside an object `meta`; any other
// document is copied byte for byte.
static void renameDocument(std::string& bytes, const std::string& newName) {
    auto doc = parseJsonLimited(bytes);
    if (!doc || !doc->is_object()) return;
    auto meta = doc->find("meta");
    if (meta == doc->end() || !meta->is_object()) return;
    auto name = meta->find("name");
    if (name == meta->end() || !name->is_string()) return;
    *name = newName;
    bytes = compactJson(*doc);
}

bool copyReportWithName(const ShellState& state, const std::string& sourceId, const std::string& targetId,
                        const std::string& newName) {
    std::string bytes;
    if (!readStoredReport(state, sourceId, bytes)) return false;
    renameDocument(bytes, newName);
    return writeDocJson(reportPath(state, targetId), bytes);
}
