// Images for the page painter: PNG through cairo's own reader, JPEG and every other type gdk-pixbuf
// knows through gdk-pixbuf. The size is read from the header before anything is decoded, so an image
// that announces gigapixels never gets its memory; such an image is drawn as a placeholder.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstring>

#include "drawing/drawing.h"

namespace {

// A cursor over an in-memory PNG for cairo's stream reader. offset counts the bytes already handed
// out and never passes bytes.size().
struct ByteReader {
    std::string_view bytes;
    size_t offset = 0;
};

cairo_status_t readPngBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<ByteReader*>(closure);
    // Comparing the bytes left with length, rather than adding offset and length, cannot wrap
    // around. A request past the end fails the read instead of returning fewer bytes.
    if (reader->bytes.size() - reader->offset < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes.data() + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

unsigned byteAt(std::string_view bytes, size_t i) {
    return static_cast<unsigned char>(bytes[i]);
}

// Needs 24 bytes, not just the 8-byte signature, because peekImageSize reads width and height from
// bytes 16 to 23.
bool isPng(std::string_view bytes) {
    return bytes.size() >= 24 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8);
}

// Only the start-of-image marker is checked here. Whether the rest is a JPEG is left to jpegSize
// and the decoder.
bool isJpeg(std::string_view bytes) {
    return bytes.size() >= 4 && byteAt(bytes, 0) == 0xff && byteAt(bytes, 1) == 0xd8;
}

// The first start-of-frame marker holds the size; markers before it are skipped by their length.
bool jpegSize(std::string_view bytes, int& width, int& height) {
    // The search starts just past the two-byte start-of-image marker. The test i + 9 < size keeps
    // bytes i to i+8 in range, which covers every byte a frame header is read from.
    size_t i = 2;
    while (i + 9 < bytes.size()) {
        if (byteAt(bytes, i) != 0xff) return false;
        unsigned marker = byteAt(bytes, i + 1);
        // A run of 0xff bytes is fill before a marker. Stepping one byte at a time makes the last
        // 0xff act as the marker's prefix.
        if (marker == 0xff) {
            ++i;
            continue;
        }
        // The big-endian length counts itself but not the two marker bytes, so the next marker is
        // at i + 2 + length. For example, a segment with length 16 moves i by 18.
        size_t length = byteAt(bytes, i + 2) << 8 | byteAt(bytes, i + 3);
        // Start-of-frame markers are 0xc0 to 0xcf, except 0xc4 (Huffman tables), 0xc8 and 0xcc
        // (arithmetic coding conditions). After the length comes one precision byte, then the
        // height at i+5 and the width at i+7.
        bool startOfFrame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startOfFrame) {
            height = static_cast<int>(byteAt(bytes, i + 5) << 8 | byteAt(bytes, i + 6));
            width = static_cast<int>(byteAt(bytes, i + 7) << 8 | byteAt(bytes, i + 8));
            return true;
        }
        // A length under 2 cannot cover its own two length bytes, so the data is refused.
        if (length < 2) return false;
        i += 2 + length;
    }
    return false;
}

// Both sides must be positive and within kMaxImageSide, and the pixel count within
// kMaxImagePixels. The product is taken in long long so that two large int sides cannot overflow
// before the compare.
bool sizeAllowed(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           static_cast<long long>(width) * height <= kMaxImagePixels;
}

cairo_surface_t* decodePng(std::string_view bytes) {
    ByteReader reader{bytes};
    // On failure cairo returns a surface in an error state, not null. That is why the status is
    // checked and the surface destroyed.
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readPngBytes, &reader);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

// gdk-pixbuf announces the size before it allocates; a size beyond the bounds asks for a 1 x 1
// result from loaders that can scale, and the result is refused either way.
void onSizePrepared(GdkPixbufLoader* loader, int width, int height, gpointer tooLarge) {
    if (sizeAllowed(width, height)) return;
    *static_cast<bool*>(tooLarge) = true;
    // Asking for 1 x 1 stops a loader that can scale from allocating the full image. tooLarge
    // still makes decodeWithPixbuf throw the result away.
    gdk_pixbuf_loader_set_size(loader, 1, 1);
}

cairo_surface_t* surfaceFromPixbuf(GdkPixbuf* pixbuf) {
    int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
    int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
    bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    // Only 8-bit pixbufs with at least three channels are converted. Anything else gives nullptr
    // and is drawn as a placeholder.
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < 3) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // cairo needs a flush before its pixel memory is written directly, and mark_dirty after, so
    // that it drops any cached copy.
    cairo_surface_flush(surface);
    const guchar* source = gdk_pixbuf_read_pixels(pixbuf);
    unsigned char* target = cairo_image_surface_get_data(surface);
    int targetStride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const guchar* from = source + static_cast<size_t>(y) * stride;
        auto* to = reinterpret_cast<uint32_t*>(target + static_cast<size_t>(y) * targetStride);
        for (int x = 0; x < width; ++x, from += channels) {
            // Channel 3 is read as alpha only when the pixbuf says it has alpha; otherwise every
            // pixel is opaque. Premultiplying scales each colour channel by alpha: r 200 at a 128
            // gives 200*128/255 = 100.
            unsigned a = alpha ? from[3] : 255;
            // cairo keeps premultiplied alpha.
            unsigned r = from[0] * a / 255, g = from[1] * a / 255, b = from[2] * a / 255;
            // A pixel is packed as one native-endian 32-bit word, which is how cairo stores ARGB32
            // and RGB24 pixels. For RGB24 the top byte is ignored.
            to[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

cairo_surface_t* decodeWithPixbuf(std::string_view bytes) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    bool tooLarge = false;
    g_signal_connect(loader, "size-prepared", G_CALLBACK(onSizePrepared), &tooLarge);
    // All bytes go in through one write. A failed write, a failed close, or tooLarge set by the
    // size signal each leave pixbuf null.
    bool written = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), nullptr);
    bool closed = gdk_pixbuf_loader_close(loader, nullptr);
    cairo_surface_t* surface = nullptr;
    GdkPixbuf* pixbuf = written && closed && !tooLarge ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    // The finished pixbuf is checked too, so its size is bounded even if the size request was not
    // honoured.
    if (pixbuf && sizeAllowed(gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf)))
        surface = surfaceFromPixbuf(pixbuf);
    // The pixbuf belongs to the loader, so unreffing the loader frees it too. Its pixels have
    // already been copied into the surface by then.
    g_object_unref(loader);
    return surface;
}

}  // namespace

// Reads the size from the header only. PNG gives big-endian 32-bit width and height at bytes 16
// and 20; JPEG's come from the frame header; GIF gives little-endian 16-bit values at bytes 6 and
// 8. Other types return false and are bounded only later, by the size signal.
bool peekImageSize(std::string_view bytes, int& width, int& height) {
    if (isPng(bytes)) {
        width = static_cast<int>(byteAt(bytes, 16) << 24 | byteAt(bytes, 17) << 16 | byteAt(bytes, 18) << 8 | byteAt(bytes, 19));
        height = static_cast<int>(byteAt(bytes, 20) << 24 | byteAt(bytes, 21) << 16 | byteAt(bytes, 22) << 8 | byteAt(bytes, 23));
        return true;
    }
    if (isJpeg(bytes)) return jpegSize(bytes, width, height);
    if (bytes.size() >= 10 && (bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a")) {
        width = static_cast<int>(byteAt(bytes, 6) | byteAt(bytes, 7) << 8);
        height = static_cast<int>(byteAt(bytes, 8) | byteAt(bytes, 9) << 8);
        return true;
    }
    return false;
}

cairo_surface_t* decodeDrawImage(const DrawImage& image, bool keepJpeg) {
    std::string_view bytes = image.bytes;
    int width = 0, height = 0;
    // Empty bytes, or a header size out of bounds, give nullptr before any decoder runs. A header
    // that cannot be read does not refuse the image here.
    if (bytes.empty() || (peekImageSize(bytes, width, height) && !sizeAllowed(width, height))) return nullptr;
    if (isPng(bytes)) return decodePng(bytes);
    cairo_surface_t* surface = decodeWithPixbuf(bytes);
    // With keepJpeg, the original JPEG bytes are attached as mime data so that cairo's PDF output
    // can embed them rather than re-encode the pixels. cairo keeps a pointer to these bytes
    // instead of copying them, so image.bytes must outlive the surface.
    if (surface && keepJpeg && isJpeg(bytes))
        cairo_surface_set_mime_data(surface, CAIRO_MIME_TYPE_JPEG, reinterpret_cast<const unsigned char*>(bytes.data()),
                                    bytes.size(), nullptr, nullptr);
    return surface;
}
