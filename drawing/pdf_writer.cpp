// The PDF writer: cairo's PDF surface, one page per render page in its own size (px x 0.75 = pt),
// text kept as text in subset-embedded fonts, a tagged structure (Document, P per text, Figure per
// image and barcode), the outline, and the title, creator and creation date. Pages are drawn one
// after the other and never held, so a long report costs the memory of one page and its fonts.
#include <cairo-pdf.h>

#include <charconv>
#include <cstdlib>
#include <ctime>

#include "drawing/drawing.h"

namespace {

constexpr double kPointsPerPx = 0.75;

// SOURCE_DATE_EPOCH when it holds whole seconds, else now; written as ISO 8601 in UTC.
std::string creationDate() {
    long long seconds = static_cast<long long>(std::time(nullptr));
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        long long parsed = 0;
        std::string_view text(epoch);
        auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (result.ec == std::errc() && result.ptr == text.data() + text.size() && parsed >= 0) seconds = parsed;
    }
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string numberText(double v) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr);
}

// One bookmark per entry, nested under the nearest earlier entry of a lower level.
void addOutline(cairo_surface_t* surface, const DrawInput& input, int pageCount) {
    std::vector<std::pair<int, int>> open;  // (level, outline id) of the entries that may take children
    for (const DrawOutlineEntry& entry : input.outline) {
        int page = std::clamp(entry.page, 1, pageCount);
        while (!open.empty() && open.back().first >= entry.level) open.pop_back();
        int parent = open.empty() ? CAIRO_PDF_OUTLINE_ROOT : open.back().second;
        std::string link = "page=" + std::to_string(page) + " pos=[0 " +
                           numberText(std::max(0.0, entry.y) * kPointsPerPx) + "]";
        int id = cairo_pdf_surface_add_outline(surface, parent, entry.text.c_str(), link.c_str(),
                                               static_cast<cairo_pdf_outline_flags_t>(0));
        open.emplace_back(entry.level, id);
    }
}

size_t countTaggedOps(const std::vector<DrawPage>& pages) {
    size_t count = 0;
    for (const DrawPage& page : pages)
        for (const DrawOp& op : page.ops) count += op.kind == OpKind::Text || op.kind == OpKind::Image || op.kind == OpKind::Barcode;
    return count;
}

}  // namespace

bool writePdfFile(const DrawInput& input, const std::string& path, DrawReport& report, std::string& err) {
    report = DrawReport{};
    const std::vector<DrawPage>& pages = pagesToDraw(input);
    double width = 0, height = 0;
    clampedPageSize(pages[0], width, height);
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), width * kPointsPerPx, height * kPointsPerPx);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        err = "cannot write " + path + ": " + cairo_status_to_string(cairo_surface_status(surface));
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, input.title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Corvana");
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, creationDate().c_str());
    addOutline(surface, input, static_cast<int>(pages.size()));

    cairo_t* cr = cairo_create(surface);
    bool tagged = countTaggedOps(pages) <= kMaxTaggedOps;
    if (!tagged) report.warnings.push_back("more than " + std::to_string(kMaxTaggedOps) + " texts and images: written without structure tags");
    PagePainter* painter = createPagePainter(input, true, tagged);
    if (tagged) cairo_tag_begin(cr, "Document", "");
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            clampedPageSize(pages[i], width, height);
            cairo_pdf_surface_set_size(surface, width * kPointsPerPx, height * kPointsPerPx);
        }
        cairo_save(cr);
        cairo_scale(cr, kPointsPerPx, kPointsPerPx);
        // cairo 1.16 drops what a page recorded so far, structure tags included, when an opaque fill
        // covers the whole page without a clip; a clip to the page keeps the tags balanced.
        cairo_rectangle(cr, 0, 0, width, height);
        cairo_clip(cr);
        paintPage(*painter, cr, pages[i]);
        cairo_restore(cr);
        if (tagged && i + 1 == pages.size()) cairo_tag_end(cr, "Document");
        cairo_show_page(cr);
    }
    cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    std::vector<std::string> altTexts = figureAltTexts(*painter);
    destroyPagePainter(painter);
    cairo_status_t written = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (drawn != CAIRO_STATUS_SUCCESS || written != CAIRO_STATUS_SUCCESS) {
        err = std::string("cannot write the PDF: ") + cairo_status_to_string(drawn != CAIRO_STATUS_SUCCESS ? drawn : written);
        return false;
    }
    if (!addFigureAltTexts(path, altTexts, err)) return false;
    report.pages = static_cast<int>(pages.size());
    return true;
}
