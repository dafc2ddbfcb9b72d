// Alternate text for the Figure elements of a PDF cairo has written. cairo 1.16 tags a Figure but
// takes no /Alt for it, so the texts go in afterwards as an incremental update: the Figure objects
// again, each with its /Alt, then a cross-reference section and a trailer pointing back at cairo's.
// The bytes cairo wrote stay as they are.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "drawing/drawing.h"

namespace {

struct PdfObject {
    size_t start = 0, end = 0;  // from "N 0 obj" to just past "endobj"
};

bool readWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    bytes = std::move(out).str();
    return true;
}

size_t numberAt(std::string_view text, size_t at, long long& value) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\r' || text[at] == '\n')) ++at;
    auto result = std::from_chars(text.data() + at, text.data() + text.size(), value);
    return result.ec == std::errc() ? static_cast<size_t>(result.ptr - text.data()) : std::string_view::npos;
}

// The objects of cairo's cross-reference table: "xref", "0 N", then N entries of 20 bytes.
bool readObjects(std::string_view pdf, std::map<long long, PdfObject>& objects, size_t& xrefAt) {
    size_t mark = pdf.rfind("startxref");
    long long offset = 0;
    if (mark == std::string_view::npos || numberAt(pdf, mark + 9, offset) == std::string_view::npos) return false;
    xrefAt = static_cast<size_t>(offset);
    if (pdf.substr(xrefAt, 4) != "xref") return false;
    long long first = 0, count = 0;
    size_t at = numberAt(pdf, xrefAt + 4, first);
    if (at == std::string_view::npos || (at = numberAt(pdf, at, count)) == std::string_view::npos) return false;
    while (at < pdf.size() && pdf[at] != '\n') ++at;
    ++at;
    for (long long i = 0; i < count; ++i, at += 20) {
        if (at + 20 > pdf.size()) return false;
        long long objectOffset = 0;
        numberAt(pdf, at, objectOffset);
        if (pdf[at + 17] != 'n') continue;
        size_t end = pdf.find("endobj", static_cast<size_t>(objectOffset));
        if (end == std::string_view::npos) return false;
        objects[first + i] = PdfObject{static_cast<size_t>(objectOffset), end + 6};
    }
    return true;
}

// UTF-8 as a PDF text string: UTF-16BE with its byte order mark, written in hex.
std::string pdfTextString(std::string_view utf8) {
    std::string hex = "<FEFF";
    char buffer[8];
    auto unit = [&](unsigned u) {
        std::snprintf(buffer, sizeof buffer, "%04X", u & 0xffff);
        hex += buffer;
    };
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        size_t length = c < 0x80 ? 1 : c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : 2;
        uint32_t cp = length == 1 ? c : c & (0x3f >> (length - 1));
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3f);
        i += length;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit(0xd800 + (cp >> 10));
            unit(0xdc00 + (cp & 0x3ff));
        } else {
            unit(cp);
        }
    }
    return hex + ">";
}

}  // namespace

bool addFigureAltTexts(const std::string& path, const std::vector<std::string>& altTexts, std::string& err) {
    bool anyText = false;
    for (const std::string& text : altTexts) anyText = anyText || !text.empty();
    if (!anyText) return true;
    std::string pdf;
    std::map<long long, PdfObject> objects;
    size_t xrefAt = 0;
    if (!readWholeFile(path, pdf) || !readObjects(pdf, objects, xrefAt)) {
        err = "cannot read back the PDF for its alternate texts";
        return false;
    }
    size_t trailerAt = pdf.find("trailer", xrefAt);
    size_t trailerEnd = trailerAt == std::string::npos ? trailerAt : pdf.find(">>", trailerAt);
    if (trailerEnd == std::string::npos) {
        err = "cannot read back the PDF's trailer";
        return false;
    }
    // Figures in object order are the figures in the order they were tagged.
    std::string update, xref = "xref\n";
    size_t figure = 0, offset = pdf.size();
    for (const auto& [number, object] : objects) {
        std::string_view text(pdf.data() + object.start, object.end - object.start);
        if (text.find("/S /Figure") == std::string_view::npos || text.find("/Type /StructElem") == std::string_view::npos)
            continue;
        if (figure >= altTexts.size()) break;
        const std::string& alt = altTexts[figure++];
        size_t close = text.rfind(">>");
        if (alt.empty() || close == std::string_view::npos) continue;
        char entry[32];
        std::snprintf(entry, sizeof entry, "%lld 1\n%010zu 00000 n \n", number, offset + update.size());
        xref += entry;
        update.append(text.substr(0, close));
        update += "   /Alt " + pdfTextString(alt) + "\n";
        update.append(text.substr(close));
        update += "\n";
    }
    if (update.empty()) return true;
    size_t xrefOffset = offset + update.size();
    update += xref + "trailer\n";
    update.append(pdf, trailerAt + 8, trailerEnd - (trailerAt + 8));
    update += "   /Prev " + std::to_string(xrefAt) + "\n>>\nstartxref\n" + std::to_string(xrefOffset) + "\n%%EOF\n";
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << update;
    out.flush();
    if (!out) {
        err = "cannot write the PDF's alternate texts";
        return false;
    }
    return true;
}
