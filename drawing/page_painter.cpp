// The page painter both writers share: every op drawn onto a cairo context in px, the way the print
// document's HTML box for that op looks in a browser (flex-aligned text on a CSS line box, border-box
// borders, object-fit images, the line box with its dash gradient). What a browser would refuse (a
// colour it cannot parse, a negative size) is left out the way the browser leaves it out.
#include <cmath>
#include <memory>

#include "drawing/drawing.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMaxPageSide = 20000;
// A4 in px, the print document's paper when a report has no pages.
constexpr float kA4Width = 793.7f, kA4Height = 1122.52f;

struct Box {
    double x, y, w, h;
};

}  // namespace

struct PagePainter {
    const DrawInput* input = nullptr;
    bool forPdf = false;
    bool tagged = false;  // structure tags around each text, image and barcode
    TextFonts* fonts = nullptr;
    TextRun run;
    std::vector<signed char> colourKnown;  // by string index: 0 not parsed yet, 1 valid, -1 refused
    std::vector<DrawColor> colours;
    std::unordered_map<unsigned, DrawFont*> fontByStyle;
    std::unordered_map<unsigned, cairo_surface_t*> documentImages, generatedImages;  // nullptr: placeholder
    std::vector<std::string> figureAltTexts;  // one per Figure tag, in drawing order
};

namespace {

const std::string& stringAt(const PagePainter& p, unsigned index) {
    return index < p.input->strings.size() ? p.input->strings[index] : p.input->strings[0];
}

const DrawColor* colourAt(PagePainter& p, unsigned index) {
    if (index == 0 || index >= p.colours.size()) return nullptr;
    if (p.colourKnown[index] == 0) p.colourKnown[index] = parseCssColor(p.input->strings[index], p.colours[index]) ? 1 : -1;
    return p.colourKnown[index] > 0 ? &p.colours[index] : nullptr;
}

void setColour(cairo_t* cr, const DrawColor& c, double opacity = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * opacity);
}

// A negative width or height is no CSS length: the box collapses to its content, which is empty.
Box boxOf(const DrawOp& op) {
    return Box{op.x, op.y, std::max(0.0f, op.w), std::max(0.0f, op.h)};
}

// The CSS rounded rectangle: one radius, scaled down when it exceeds half a side.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    if (r <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double x, double y, double w, double h) {
    if (w <= 0 || h <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_scale(cr, w / 2, h / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Rect and ellipse: background over the whole border-box, then the border inside it as the ring
// between the outer shape and the shape inset by the stroke width.
void paintShape(PagePainter& p, cairo_t* cr, const DrawOp& op, bool isEllipse) {
    Box b = boxOf(op);
    const DrawColor* fill = colourAt(p, op.fill);
    const DrawColor* stroke = colourAt(p, op.stroke);
    double sw = op.hasStrokeWidth ? op.strokeWidth : 1;
    if (stroke) {
        b.w = std::max(b.w, 2 * sw);  // a border-box is never narrower than its borders
        b.h = std::max(b.h, 2 * sw);
    }
    auto outline = [&](double inset) {
        double x = b.x + inset, y = b.y + inset, w = b.w - 2 * inset, h = b.h - 2 * inset;
        if (w <= 0 || h <= 0) return;
        if (isEllipse) ellipse(cr, x, y, w, h);
        else roundedRect(cr, x, y, w, h, std::max(0.0, op.radius - inset));
    };
    if (fill && b.w > 0 && b.h > 0) {
        outline(0);
        setColour(cr, *fill);
        cairo_fill(cr);
    }
    if (stroke && sw > 0) {
        outline(0);
        outline(sw);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        setColour(cr, *stroke);
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
}

// A polygon or polyline as the print document's SVG image draws it: a closed path filled, then the
// stroke centred on the outline with round joins; an open path is never filled.
void paintPath(PagePainter& p, cairo_t* cr, const DrawOp& op) {
    if (op.path == 0 || op.path > p.input->paths.size()) return;
    const std::vector<float>& points = p.input->paths[op.path - 1];
    const DrawColor* fill = op.closed ? colourAt(p, op.fill) : nullptr;
    const DrawColor* stroke = colourAt(p, op.stroke);
    double sw = op.hasStrokeWidth ? op.strokeWidth : 1;
    if (!fill && !(stroke && sw > 0)) return;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, points[0], points[1]);
    for (size_t i = 2; i + 1 < points.size(); i += 2) cairo_line_to(cr, points[i], points[i + 1]);
    if (op.closed) cairo_close_path(cr);
    if (fill) {
        setColour(cr, *fill);
        cairo_fill_preserve(cr);
    }
    if (stroke && sw > 0) {
        setColour(cr, *stroke);
        cairo_set_line_width(cr, sw);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

// The dash list as the gradient draws it, or nullptr for a solid line: lengths that are all
// non-negative with a positive sum.
const std::vector<float>* usableDash(const PagePainter& p, const DrawOp& op, double& period) {
    if (op.dash == 0 || op.dash > p.input->dashes.size()) return nullptr;
    const std::vector<float>& dash = p.input->dashes[op.dash - 1];
    period = 0;
    for (float length : dash) {
        if (!(length >= 0)) return nullptr;
        period += length;
    }
    return period > 0 ? &dash : nullptr;
}

// The line's box: from the left (or upper) end, `thickness` across, rotated about that end when the
// line is diagonal; a dash list paints stripes along it, the odd lengths in colour.
void paintLine(PagePainter& p, cairo_t* cr, const DrawOp& op) {
    const DrawColor* colour = colourAt(p, op.color);
    if (!colour) return;
    double x1 = op.x, y1 = op.y, x2 = op.w, y2 = op.h;
    if (x1 > x2 || (x1 == x2 && y1 > y2)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    double dx = std::abs(x2 - x1), dy = std::abs(y2 - y1), t = op.thickness;
    bool diagonal = dx > 0 && dy > 0;
    double w = diagonal ? std::hypot(dx, dy) : std::max(dx, t);
    double h = diagonal ? t : std::max(dy, t);
    if (w <= 0 || h <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, x1, y1);
    if (diagonal) cairo_rotate(cr, std::atan2(y2 - y1, x2 - x1));
    setColour(cr, *colour);
    double period = 0;
    const std::vector<float>* dash = usableDash(p, op, period);
    bool downwards = dx == 0 && dy > 0;
    double along = downwards ? h : w;
    // Stripes finer than a hundredth of a pixel, or more than a page could show, look solid.
    if (!dash || period < 0.01 || along / period > 20000) {
        cairo_rectangle(cr, 0, 0, w, h);
    } else {
        for (double start = 0; start < along; start += period) {
            double at = start;
            for (size_t i = 0; i < dash->size() && at < along; ++i) {
                double end = std::min(along, at + (*dash)[i]);
                if (i % 2 == 0 && end > at) {
                    if (downwards) cairo_rectangle(cr, 0, at, w, end - at);
                    else cairo_rectangle(cr, at, 0, end - at, h);
                }
                at = end;
            }
        }
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

DrawFont* fontOf(PagePainter& p, const DrawOp& op) {
    unsigned key = op.family * 4 + (op.bold ? 2 : 0) + (op.italic ? 1 : 0);
    auto found = p.fontByStyle.find(key);
    if (found != p.fontByStyle.end()) return found->second;
    DrawFont* font = fontFor(*p.fonts, stringAt(p, op.family), op.bold, op.italic);
    p.fontByStyle.emplace(key, font);
    return font;
}

// A flex box of the op's size whose one item is the line box (height size x lineHeight): the item is
// placed by halign and valign, overflowing to both sides when centred; the baseline sits half the
// leading below the line box's top, plus the ascent.
void paintText(PagePainter& p, cairo_t* cr, const DrawOp& op) {
    if (!(op.size > 0) || op.text.empty()) return;
    DrawFont* font = fontOf(p, op);
    if (!font) return;
    TextRun& run = p.run;
    prepareTextRun(*p.fonts, *font, op.text, op.size, run);
    double lineHeight = std::round(double(op.lineHeight) * op.size * 100) / 100;
    double w = op.w > 0 ? op.w : run.width;  // 0 is max-content; negative is no width at all
    double h = op.h >= 0 ? op.h : lineHeight;
    const std::string& halign = stringAt(p, op.halign);
    const std::string& valign = stringAt(p, op.valign);
    double left = op.x;
    if (halign == "center") left += (w - run.width) / 2;
    else if (halign == "right") left += w - run.width;
    double top = op.y;
    if (valign == "middle") top += (h - lineHeight) / 2;
    else if (valign == "bottom") top += h - lineHeight;
    double baseline = top + std::floor((lineHeight - (run.ascent + run.descent)) / 2) + run.ascent;

    DrawColor black;
    const DrawColor* colour = colourAt(p, op.color);  // a refused colour leaves the inherited black
    double opacity = op.hasOpacity ? op.opacity : 1;
    if (opacity <= 0) return;
    bool rotated = op.hasRotation && op.rotation != 0;
    if (rotated) {
        flushText(*p.fonts, cr);
        cairo_save(cr);
        cairo_translate(cr, op.x + w / 2, op.y + h / 2);
        cairo_rotate(cr, op.rotation * kPi / 180);
        cairo_translate(cr, -(op.x + w / 2), -(op.y + h / 2));
    }
    DrawColor ink = colour ? *colour : black;
    ink.a *= opacity;
    if (p.tagged) cairo_tag_begin(cr, "P", "");
    showTextRun(*p.fonts, cr, run, left, baseline, ink);
    if (op.underline) {
        flushText(*p.fonts, cr);
        cairo_rectangle(cr, left, baseline + run.underlinePosition, run.width, run.underlineThickness);
        setColour(cr, ink);
        cairo_fill(cr);
    }
    if (p.tagged || rotated) flushText(*p.fonts, cr);
    if (p.tagged) cairo_tag_end(cr, "P");
    if (rotated) cairo_restore(cr);
}

cairo_surface_t* imageFor(PagePainter& p, unsigned assetId, bool generated) {
    auto& cache = generated ? p.generatedImages : p.documentImages;
    auto found = cache.find(assetId);
    if (found != cache.end()) return found->second;
    const auto& images = generated ? p.input->generated : p.input->document;
    auto image = images.find(stringAt(p, assetId));
    cairo_surface_t* surface = image == images.end() ? nullptr : decodeDrawImage(image->second, p.forPdf);
    cache.emplace(assetId, surface);
    return surface;
}

// The print document's placeholder: a 1 px dashed #999 border inside the box.
void paintPlaceholder(cairo_t* cr, const Box& b) {
    if (b.w < 1 || b.h < 1) return;
    static const double dashes[] = {3, 3};
    cairo_save(cr);
    cairo_rectangle(cr, b.x + 0.5, b.y + 0.5, b.w - 1, b.h - 1);
    cairo_set_source_rgb(cr, 0x99 / 255.0, 0x99 / 255.0, 0x99 / 255.0);
    cairo_set_line_width(cr, 1);
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// CSS object-fit with the image centred (object-position 50% 50%), clipped to the box.
void paintImage(PagePainter& p, cairo_t* cr, const DrawOp& op, bool barcode) {
    Box b = boxOf(op);
    cairo_surface_t* image = imageFor(p, op.assetId, barcode);
    if (p.tagged) {
        cairo_tag_begin(cr, "Figure", "");
        p.figureAltTexts.push_back(op.text);
    }
    if (!image) {
        paintPlaceholder(cr, b);
    } else if (b.w > 0 && b.h > 0) {
        double iw = cairo_image_surface_get_width(image), ih = cairo_image_surface_get_height(image);
        const std::string& fit = barcode ? "fill" : stringAt(p, op.fit);
        double sx = 1, sy = 1;
        double contain = std::min(b.w / iw, b.h / ih), cover = std::max(b.w / iw, b.h / ih);
        if (fit == "fill") sx = b.w / iw, sy = b.h / ih;
        else if (fit == "cover") sx = sy = cover;
        else if (fit == "none") sx = sy = 1;
        else if (fit == "scale-down") sx = sy = std::min(1.0, contain);
        else sx = sy = contain;
        // cairo's PDF output moves a clip's fractional left and top edges inward to whole points,
        // which cuts the first bar off a barcode; an image that stays inside its box needs no clip
        // there, and a PDF viewer smooths its edges itself.
        bool staysInside = iw * sx <= b.w + 0.01 && ih * sy <= b.h + 0.01;
        bool clipped = !(p.forPdf && staysInside);
        cairo_save(cr);
        if (clipped) {
            cairo_rectangle(cr, b.x, b.y, b.w, b.h);
            cairo_clip(cr);
        }
        cairo_translate(cr, b.x + (b.w - iw * sx) / 2, b.y + (b.h - ih * sy) / 2);
        cairo_scale(cr, sx, sy);
        cairo_set_source_surface(cr, image, 0, 0);
        if (clipped) {
            // The image's own edges stay sharp: smoothing pads with the edge pixels instead of
            // fading into transparency beyond them.
            cairo_rectangle(cr, 0, 0, iw, ih);
            cairo_clip(cr);
            cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        }
        // Bars stay crisp; photographs are smoothed as a browser smooths them.
        cairo_pattern_set_filter(cairo_get_source(cr), barcode ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    if (p.tagged) cairo_tag_end(cr, "Figure");
}

}  // namespace

PagePainter* createPagePainter(const DrawInput& input, bool forPdf, bool tagged) {
    auto* painter = new PagePainter;
    painter->input = &input;
    painter->forPdf = forPdf;
    painter->tagged = forPdf && tagged;
    painter->fonts = createTextFonts();
    painter->colourKnown.assign(input.strings.size(), 0);
    painter->colours.resize(input.strings.size());
    return painter;
}

void destroyPagePainter(PagePainter* painter) {
    if (!painter) return;
    for (auto* cache : {&painter->documentImages, &painter->generatedImages})
        for (auto& entry : *cache)
            if (entry.second) cairo_surface_destroy(entry.second);
    destroyTextFonts(painter->fonts);
    delete painter;
}

const std::vector<std::string>& figureAltTexts(const PagePainter& painter) {
    return painter.figureAltTexts;
}

void clampedPageSize(const DrawPage& page, double& width, double& height) {
    width = std::clamp(double(page.width), 1.0, kMaxPageSide);
    height = std::clamp(double(page.height), 1.0, kMaxPageSide);
}

const std::vector<DrawPage>& pagesToDraw(const DrawInput& input) {
    static const std::vector<DrawPage> emptyA4 = {DrawPage{kA4Width, kA4Height, {}}};
    return input.pages.empty() ? emptyA4 : input.pages;
}

void paintPage(PagePainter& painter, cairo_t* cr, const DrawPage& page) {
    for (const DrawOp& op : page.ops) {
        if (op.kind != OpKind::Text) flushText(*painter.fonts, cr);
        switch (op.kind) {
        case OpKind::Text: paintText(painter, cr, op); break;
        case OpKind::Rect: paintShape(painter, cr, op, false); break;
        case OpKind::Ellipse: paintShape(painter, cr, op, true); break;
        case OpKind::Line: paintLine(painter, cr, op); break;
        case OpKind::Image: paintImage(painter, cr, op, false); break;
        case OpKind::Barcode: paintImage(painter, cr, op, true); break;
        case OpKind::Path: paintPath(painter, cr, op); break;
        }
    }
    flushText(*painter.fonts, cr);
}
