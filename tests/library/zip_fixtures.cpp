// Report containers for the library tests (see zip_fixtures.h).
#include "library/zip_fixtures.h"

#include <archive.h>
#include <archive_entry.h>
#include <zlib.h>

#include <fstream>

// Adds the entries in the order given, each as a regular file with mode 0644; the size is set on
// the entry before its header is written, and the bytes follow in one write.
void makeContainer(const std::string& path, const ZipEntries& entries) {
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_open_filename(a, path.c_str());
    for (const auto& [name, bytes] : entries) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, name.c_str());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_entry_set_size(e, static_cast<la_int64_t>(bytes.size()));
        archive_write_header(a, e);
        archive_write_data(a, bytes.data(), bytes.size());
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
}

// Little-endian writers, as ZIP headers store their numbers: put16(out, 0x0102) appends 02 01, and
// put32 writes its low 16 bits first.
static void put16(std::string& out, uint32_t v) { out += char(v & 255), out += char((v >> 8) & 255); }
static void put32(std::string& out, uint32_t v) { put16(out, v & 0xFFFF), put16(out, v >> 16); }

void makeLyingContainer(const std::string& path, const std::string& name, const std::string& bytes,
                        uint32_t declaredSize) {
    // Window bits -15 give raw deflate with no zlib wrapper, the form a ZIP entry with method 8
    // holds; a deflateBound-sized buffer lets one Z_FINISH call finish the stream, and total_out
    // then trims it.
    z_stream z{};
    deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string packed(deflateBound(&z, bytes.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = static_cast<uInt>(packed.size());
    deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    // The CRC and the compressed size are the true ones, so only the uncompressed size in both
    // headers disagrees with what inflating yields.
    uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    // With central set, a version-made-by field comes before the shared fields, and comment, disk,
    // attribute and offset fields come after; the offset 0 points at the local header, the first
    // thing in the file.
    auto header = [&](std::string& out, bool central) {
        put32(out, central ? 0x02014b50 : 0x04034b50);
        if (central) put16(out, 20);
        put16(out, 20), put16(out, 0), put16(out, 8), put16(out, 0), put16(out, 0x21);
        put32(out, crc), put32(out, static_cast<uint32_t>(packed.size())), put32(out, declaredSize);
        put16(out, static_cast<uint32_t>(name.size())), put16(out, 0);
        if (central) put16(out, 0), put16(out, 0), put16(out, 0), put32(out, 0), put32(out, 0);
        out += name;
    };
    std::string zip;
    header(zip, false);
    zip += packed;
    // The directory's offset and length go into the end record, so a reader that seeks finds the
    // central entry and its declaredSize.
    uint32_t directoryAt = static_cast<uint32_t>(zip.size());
    header(zip, true);
    uint32_t directorySize = static_cast<uint32_t>(zip.size()) - directoryAt;
    put32(zip, 0x06054b50), put16(zip, 0), put16(zip, 0), put16(zip, 1), put16(zip, 1);
    put32(zip, directorySize), put32(zip, directoryAt), put16(zip, 0);
    std::ofstream(path, std::ios::binary) << zip;
}

// An archive that cannot be opened yields an empty list; each entry's data is read in 64 KiB
// chunks until archive_read_data returns 0 or an error.
ZipEntries readContainer(const std::string& path) {
    ZipEntries entries;
    archive* a = archive_read_new();
    archive_read_support_format_zip_seekable(a);
    if (archive_read_open_filename(a, path.c_str(), 65536) == ARCHIVE_OK) {
        archive_entry* e;
        while (archive_read_next_header(a, &e) == ARCHIVE_OK) {
            std::string bytes;
            char buffer[65536];
            for (la_ssize_t n; (n = archive_read_data(a, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
            entries.emplace_back(archive_entry_pathname(e), bytes);
        }
    }
    archive_read_free(a);
    return entries;
}
