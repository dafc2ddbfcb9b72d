// PNG pages: each page drawn by the same painter as the PDF onto a white image surface at dpi / 96
// pixels per px, encoded by cairo and handed to the caller before the next page is drawn.
#include <cmath>

#include "drawing/drawing.h"

namespace {

// No page image beyond this many pixels: the scale shrinks instead.
constexpr double kMaxPagePixels = 25e6;  // 100 MB of pixels; A4 at 400 dpi fits

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

bool drawPng(PagePainter& painter, const DrawPage& page, double dpi, std::string& png, std::string& err) {
    double width = 0, height = 0;
    clampedPageSize(page, width, height);
    double scale = std::clamp(dpi, 1.0, 1200.0) / 96;
    scale = std::min(scale, std::sqrt(kMaxPagePixels / (width * height)));
    int pixelsWide = std::max(1, static_cast<int>(std::ceil(width * scale)));
    int pixelsHigh = std::max(1, static_cast<int>(std::ceil(height * scale)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixelsWide, pixelsHigh);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, scale, scale);
    cairo_font_options_t* options = createDrawingFontOptions();
    cairo_set_font_options(cr, options);  // glyphs placed unhinted, exactly where the layout put them
    cairo_font_options_destroy(options);
    paintPage(painter, cr, page);
    cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    png.clear();
    cairo_status_t written = drawn == CAIRO_STATUS_SUCCESS ? cairo_surface_write_to_png_stream(surface, appendBytes, &png) : drawn;
    cairo_surface_destroy(surface);
    if (written != CAIRO_STATUS_SUCCESS) {
        err = std::string("cannot draw the page image: ") + cairo_status_to_string(written);
        return false;
    }
    return true;
}

}  // namespace

bool writePngPages(const DrawInput& input, double dpi, const std::function<bool(int page, const std::string& png)>& sink,
                   DrawReport& report, std::string& err) {
    report = DrawReport{};
    const std::vector<DrawPage>& pages = pagesToDraw(input);
    PagePainter* painter = createPagePainter(input, false, false);
    std::string png;
    bool ok = true;
    for (size_t i = 0; i < pages.size() && ok; ++i) {
        ok = drawPng(*painter, pages[i], dpi, png, err);
        if (ok && !sink(static_cast<int>(i), png)) {
            if (err.empty()) err = "the page receiver stopped the run";
            ok = false;
        }
        if (ok) report.pages = static_cast<int>(i) + 1;
    }
    destroyPagePainter(painter);
    return ok;
}
