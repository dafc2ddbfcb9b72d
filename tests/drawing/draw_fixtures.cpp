/*
 * Helpers for the drawing tests that build inputs and inspect outputs. runTool runs an external
 * program through fork and execvp and returns its combined output and exit code. base64, pngOf
 * (via cairo), ean13Png (built on pngOf), jpegOf (via gdk-pixbuf) and drawBody produce the bytes
 * and JSON text of a request. decodePng turns a rendered PNG back into Pixels, and inkBox finds
 * the box of dark pixels in them. drawBody joins its arguments as raw text, so each must already
 * be valid JSON, and the title must already be escaped string content.
 */
#include "drawing/draw_fixtures.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

// Both stdout and stderr go into one pipe. The parent closes its write end before reading, or read
// would never see end-of-file. It drains all output before waitpid, so a child writing more than a
// pipe buffer cannot block. A failed pipe returns exitCode -1 with no output, a failed exec gives
// 127, and death by a signal gives -1.
ToolRun runTool(const std::vector<std::string>& argv) {
    ToolRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return run;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], 1);
        dup2(pipeEnds[1], 2);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // _exit leaves the child without running the atexit handlers or flushing the stdio buffers
        // it copied from the parent.
        _exit(127);
    }
    close(pipeEnds[1]);
    char buffer[65536];
    ssize_t n;
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Each group of 3 input bytes makes 4 characters, and a short last group is padded with '='. For
// example, a 4-byte input gives 8 characters: 4 from the full group, then 2 from the lone byte
// followed by "==".
std::string base64(const std::string& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[v >> 18 & 63];
        out += alphabet[v >> 12 & 63];
        out += i + 1 < bytes.size() ? alphabet[v >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[v & 63] : '=';
    }
    return out;
}

static cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// pixels must hold w * h values. RGB24 keeps each pixel in a native 32-bit word whose top byte is
// unused, and rows start stride bytes apart, which can be more than 4 * w. The surface is flushed
// before its memory is written and marked dirty afterwards, as cairo requires for direct access.
std::string pngOf(int w, int h, const std::vector<unsigned>& pixels) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<uint32_t*>(data + y * stride)[x] = 0xff000000u | pixels[static_cast<size_t>(y) * w + x];
    cairo_surface_mark_dirty(surface);
    std::string png;
    cairo_surface_write_to_png_stream(surface, appendTo, &png);
    cairo_surface_destroy(surface);
    return png;
}

// digits is read at positions 0 to 12 as '0' to '9'. The symbol is 3 + 6·7 + 5 + 6·7 + 3 = 95
// modules wide. With module 2 and quiet 10 that is 115 columns by 21 rows, so 230 x 42 px.
std::string ean13Png(const std::string& digits, int module, int quiet) {
    // digit: L code, G code, R code; then the parity of the left half by the first digit
    static const char* L[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                              "0110001", "0101111", "0111011", "0110111", "0001011"};
    static const char* G[] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                              "0111001", "0000101", "0010001", "0001001", "0010111"};
    static const char* R[] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                              "1001110", "1010000", "1000100", "1001000", "1110100"};
    static const char* parity[] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                   "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
    std::string bits = "101";
    int first = digits[0] - '0';
    // The first digit is not drawn as bars. It only chooses L or G for each of the next six
    // digits; for example, 5 gives LGGLLG.
    for (int i = 1; i <= 6; ++i) bits += (parity[first][i - 1] == 'L' ? L : G)[digits[i] - '0'];
    bits += "01010";
    for (int i = 7; i <= 12; ++i) bits += R[digits[i] - '0'];
    bits += "101";
    int cols = static_cast<int>(bits.size()) + 2 * quiet, rows = 1 + 2 * quiet;
    int w = cols * module, h = rows * module;
    std::vector<unsigned> pixels(static_cast<size_t>(w) * h, 0xffffff);
    // Only the one-module band from quiet * module down is painted, so with module 2 and quiet 10
    // that is pixel rows 20 and 21. Everything else stays white (0xffffff).
    for (int y = quiet * module; y < (quiet + 1) * module; ++y)
        for (size_t c = 0; c < bits.size(); ++c)
            if (bits[c] == '1')
                for (int x = 0; x < module; ++x) pixels[static_cast<size_t>(y) * w + (quiet + c) * module + x] = 0;
    return pngOf(w, h, pixels);
}

// gdk_pixbuf_fill takes 0xRRGGBBAA, so 0x00a000 becomes 0x00a000ff. The pixbuf itself is made
// without an alpha channel.
std::string jpegOf(int w, int h, unsigned rgb) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, w, h);
    gdk_pixbuf_fill(pixbuf, rgb << 8 | 0xff);
    gchar* buffer = nullptr;
    gsize size = 0;
    gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "jpeg", nullptr, "quality", "95", nullptr);
    std::string jpeg(buffer, size);
    g_free(buffer);
    g_object_unref(pixbuf);
    return jpeg;
}

// The strings are joined without escaping. pages are JSON objects, the two asset arguments are
// JSON arrays, and outline is either empty or a JSON array; an empty outline leaves the key out.
std::string drawBody(const std::string& title, const std::vector<std::string>& pages, const std::string& generatedAssets,
                     const std::string& documentAssets, const std::string& outline) {
    std::string list;
    for (const std::string& page : pages) list += (list.empty() ? "" : ",") + page;
    return "{\"title\":\"" + title + "\",\"result\":{\"manifest\":{\"schemaVersion\":1},\"pages\":{\"schemaVersion\":1,\"pages\":[" +
           list + "]" + (outline.empty() ? "" : ",\"outline\":" + outline) + "},\"assets\":" + generatedAssets +
           "},\"assets\":" + documentAssets + "}";
}

namespace {
struct ReadState {
    const std::string* bytes;
    size_t offset = 0;
};
// Cairo asks for exact lengths, so having fewer bytes left than asked is a read error. That makes
// cairo return an error surface for a truncated PNG.
cairo_status_t readFrom(void* closure, unsigned char* data, unsigned int length) {
    auto* state = static_cast<ReadState*>(closure);
    if (state->bytes->size() - state->offset < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, state->bytes->data() + state->offset, length);
    state->offset += length;
    return CAIRO_STATUS_SUCCESS;
}
}  // namespace

// Cairo returns an error surface rather than null, so the surface is destroyed on both paths.
// Masking with 0xffffff drops the top byte, whether it holds alpha or is unused.
bool decodePng(const std::string& png, Pixels& pixels) {
    ReadState state{&png};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readFrom, &state);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    pixels.width = cairo_image_surface_get_width(surface);
    pixels.height = cairo_image_surface_get_height(surface);
    pixels.rgb.resize(static_cast<size_t>(pixels.width) * pixels.height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            pixels.rgb[static_cast<size_t>(y) * pixels.width + x] = reinterpret_cast<uint32_t*>(data + y * stride)[x] & 0xffffff;
    cairo_surface_destroy(surface);
    return true;
}

// The area is x0..x1-1 by y0..y1-1, clamped to the image. Starting left and top at 1<<30 and right
// and bottom at -1 means the first dark pixel sets all four, and right still at -1 means none was
// found. With threshold 128, 0x7f7f7f counts as ink and 0x808080 does not.
bool inkBox(const Pixels& pixels, int x0, int y0, int x1, int y1, int& left, int& top, int& right, int& bottom,
            unsigned threshold) {
    left = top = 1 << 30;
    right = bottom = -1;
    for (int y = std::max(0, y0); y < std::min(pixels.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(pixels.width, x1); ++x) {
            unsigned c = pixels.at(x, y);
            if ((c >> 16 & 255) < threshold && (c >> 8 & 255) < threshold && (c & 255) < threshold) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    return right >= 0;
}
