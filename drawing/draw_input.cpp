// Reads the body of POST /api/pdf into DrawInput with nlohmann's SAX interface: values are taken as
// they stream past, so a thousand-page body never becomes a document tree. Repeating texts (colours,
// families, asset ids) are interned; anything the writers cannot use is skipped here and noted in
// the warnings, only a wrong overall shape fails.
#include <charconv>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "drawing/drawing.h"

using json = nlohmann::json;

namespace {

// Where a value sits; decides what its members mean.
enum class Role : unsigned char {
    // Each frame on the reader's stack has one role. Skip marks a value whose contents are
    // ignored, and everything opened inside a Skip frame is Skip as well, because childRole's
    // default case leaves the role at Skip.
    Skip, Root, Result, PagesObject, PageList, Page, OpList, Op, Dash, Points, Outline, OutlineEntry, AssetList, Asset
};

// Member names the reader knows, in every role (one namespace keeps the lookup a single switch).
enum class Field : unsigned char {
    // Other stands for any member name not in kFields. key() stores it, and no role stores a value
    // under Other.
    Other, Title, Result, Assets, Pages, Outline, Width, Height, Ops, OpName, X, Y, W, H, X1, Y1, X2, Y2,
    Text, Family, Size, Bold, Italic, Underline, Color, Halign, Valign, LineHeight, Rotation, Opacity, Fill,
    Stroke, StrokeWidth, Radius, Thickness, Dash, AssetId, Fit, Alt, Level, Page, Id, Mime, Data, Points, Closed
};

// Names match exactly, case included. A name always maps to the same Field, and the role of the
// enclosing frame decides whether that member is used.
const std::map<std::string, Field, std::less<>> kFields = {
    {"title", Field::Title}, {"result", Field::Result}, {"assets", Field::Assets}, {"pages", Field::Pages},
    {"outline", Field::Outline}, {"width", Field::Width}, {"height", Field::Height}, {"ops", Field::Ops},
    {"op", Field::OpName}, {"x", Field::X}, {"y", Field::Y}, {"w", Field::W}, {"h", Field::H},
    {"x1", Field::X1}, {"y1", Field::Y1}, {"x2", Field::X2}, {"y2", Field::Y2}, {"text", Field::Text},
    {"family", Field::Family}, {"size", Field::Size}, {"bold", Field::Bold}, {"italic", Field::Italic},
    {"underline", Field::Underline}, {"color", Field::Color}, {"halign", Field::Halign},
    {"valign", Field::Valign}, {"lineHeight", Field::LineHeight}, {"rotation", Field::Rotation},
    {"opacity", Field::Opacity}, {"fill", Field::Fill}, {"stroke", Field::Stroke},
    {"strokeWidth", Field::StrokeWidth}, {"radius", Field::Radius}, {"thickness", Field::Thickness},
    {"dash", Field::Dash}, {"assetId", Field::AssetId}, {"fit", Field::Fit}, {"alt", Field::Alt},
    {"level", Field::Level}, {"page", Field::Page}, {"id", Field::Id}, {"mime", Field::Mime},
    {"data", Field::Data}, {"points", Field::Points}, {"closed", Field::Closed},
};

struct Frame {
    Role role;
    Field key = Field::Other;  // the member whose value comes next (objects only)
    bool generated = false;    // an asset list or asset of the render result, not of the document
};

// Coordinates beyond this are far off any page; clamping keeps cairo's fixed-point arithmetic sane.
constexpr double kMaxCoordinate = 100000;

// NaN and infinities become 0; other values are clamped to ±kMaxCoordinate and narrowed to float.
// For example, 2e6 gives 100000, and a JSON number too large for a double arrives as infinity and
// gives 0.
float clampNumber(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<float>(std::clamp(v, -kMaxCoordinate, kMaxCoordinate));
}

// The members of the op being read; numbers absent stay NaN.
struct PendingOp {
    std::string name, text, alt;
    unsigned family = 0, color = 0, halign = 0, valign = 0, fill = 0, stroke = 0, assetId = 0, fit = 0;
    double x = 0, y = 0, w = 0, h = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // NaN means 'not given' for these optional members, which lets finishOp set hasRotation,
    // hasOpacity and the like. The position members start at 0 instead.
    double size = NAN, lineHeight = NAN, rotation = NAN, opacity = NAN, strokeWidth = NAN, radius = NAN,
           thickness = NAN;
    // badPoints records any non-number in the points list, so the pairs are never shifted by a
    // dropped entry.
    bool bold = false, italic = false, underline = false, hasDash = false, closed = false, badPoints = false;
    std::vector<float> dash, points;
};

struct PendingAsset {
    std::string id, mime, data;
};

const std::map<std::string, OpKind, std::less<>> kOpKinds = {
    {"text", OpKind::Text}, {"rect", OpKind::Rect}, {"ellipse", OpKind::Ellipse},
    {"line", OpKind::Line}, {"image", OpKind::Image}, {"barcode", OpKind::Barcode}, {"path", OpKind::Path},
};

// Decodes both alphabets at once: '+' and '-' are 62, '/' and '_' are 63, so standard and URL-safe
// input decode the same way.
int base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    return -1;
}

// Standard or URL alphabet, padding optional, white space ignored; a data URL's prefix is dropped.
bool decodeBase64(std::string_view text, std::string& out) {
    // Everything up to the first comma is dropped, whatever media type or flags stand before it.
    if (text.substr(0, 5) == "data:") {
        size_t comma = text.find(',');
        if (comma == std::string_view::npos) return false;
        text.remove_prefix(comma + 1);
    }
    out.clear();
    out.reserve(text.size() / 4 * 3);
    unsigned bits = 0;
    int count = 0;
    for (unsigned char c : text) {
        // '=' is skipped wherever it appears, not only at the end, so padding may be present or
        // absent.
        if (c == '=' || c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        int v = base64Value(c);
        if (v < 0) return false;
        bits = (bits << 6) | static_cast<unsigned>(v);
        // Four symbols carry 24 bits. For example, 'TWFu' is 19, 22, 5, 46, which packs to
        // 0x4d616e: the bytes 'M', 'a', 'n'.
        if (++count == 4) {
            out.push_back(static_cast<char>(bits >> 16));
            out.push_back(static_cast<char>(bits >> 8));
            out.push_back(static_cast<char>(bits));
            bits = 0;
            count = 0;
        }
    }
    // One leftover symbol holds only 6 bits, less than a byte, so the text is refused. Two
    // leftover symbols hold 12 bits and give one byte (the top 8); three hold 18 bits and give two
    // bytes.
    if (count == 1) return false;
    if (count == 2) out.push_back(static_cast<char>(bits >> 4));
    if (count == 3) {
        out.push_back(static_cast<char>(bits >> 10));
        out.push_back(static_cast<char>(bits >> 2));
    }
    return true;
}

std::string numberText(double v) {
    char buffer[32];
    // to_chars with no format gives the shortest text that reads back to the same double. For
    // example, 0.1 gives '0.1', 42 gives '42' and 1e21 gives '1e+21'.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

// A SAX handler: each callback returns true to go on or false to stop the parse. Only fail() and
// parse_error return false, and both keep the first message written to err_.
class DrawInputReader : public nlohmann::json_sax<json> {
public:
    DrawInputReader(DrawInput& input, std::string& err) : input_(input), err_(err) {}

    // Every scalar event goes through scalar(). Strings come in as text, numbers as a double,
    // booleans as a flag of 0 or 1. null and binary carry nothing and matter only where a shape
    // check refuses any scalar.
    bool null() override { return scalar(); }
    // The number argument is NaN so that a boolean is never taken as a number.
    bool boolean(bool v) override { return scalar(nullptr, NAN, v); }
    // Integers of both signs are turned into double, so every number takes one path.
    bool number_integer(number_integer_t v) override { return scalar(nullptr, static_cast<double>(v)); }
    bool number_unsigned(number_unsigned_t v) override { return scalar(nullptr, static_cast<double>(v)); }
    bool number_float(number_float_t v, const string_t&) override { return scalar(nullptr, v); }
    bool string(string_t& v) override { return scalar(&v); }
    bool binary(binary_t&) override { return scalar(); }

    // Objects and arrays share open() and close(). Only the isArray argument and the frame's role
    // tell them apart.
    bool start_object(std::size_t) override { return open(false); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    // Records which member the next value belongs to on the top frame. The next scalar or open
    // reads it from there.
    bool key(string_t& name) override {
        auto found = kFields.find(name);
        stack_.back().key = found == kFields.end() ? Field::Other : found->second;
        return true;
    }

    // An earlier shape error is kept if there is one. position is the byte offset that nlohmann
    // reports.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        if (err_.empty()) err_ = "body is not valid JSON (at byte " + std::to_string(position) + ")";
        return false;
    }

    // The checks that only the whole body can answer.
    bool finish() {
        // A body can be well-formed JSON and still lack these members, which no single event can
        // notice. They are checked outermost first, so the first missing level is the one
        // reported.
        if (!sawResult_) return fail("result missing");
        if (!sawPagesObject_) return fail("result.pages missing");
        if (!sawPageList_) return fail("result.pages.pages missing");
        return true;
    }

private:
    DrawInput& input_;
    std::string& err_;
    std::vector<Frame> stack_;
    // Maps each interned text to its index in input_.strings. An empty text is never stored and
    // gives 0.
    std::map<std::string, unsigned, std::less<>> interned_;
    // Maps each dash list to its index in input_.dashes. These indexes are one-based, the size
    // after the push, so 0 in an op means no dash.
    std::map<std::vector<float>, unsigned> dashes_;
    std::vector<std::string> skippedKinds_;
    PendingOp op_;
    PendingAsset asset_;
    DrawOutlineEntry entry_;
    bool sawResult_ = false, sawPagesObject_ = false, sawPageList_ = false;

    bool fail(std::string message) {
        if (err_.empty()) err_ = std::move(message);
        return false;
    }

    unsigned intern(const std::string& text) {
        if (text.empty()) return 0;
        auto found = interned_.find(text);
        if (found != interned_.end()) return found->second;
        unsigned index = static_cast<unsigned>(input_.strings.size());
        input_.strings.push_back(text);
        interned_.emplace(text, index);
        return index;
    }

    // The role of a value that opens inside the top frame, or an error for a wrong shape.
    bool childRole(bool isArray, Role& role, bool& generated) {
        // The first value to open is the body itself. A top-level array is refused here; a
        // top-level scalar is refused in scalar().
        if (stack_.empty()) {
            if (isArray) return fail("body must be a JSON object");
            role = Role::Root;
            return true;
        }
        const Frame& top = stack_.back();
        // generated is inherited from the enclosing frame, so everything under an asset list keeps
        // its mark. The root's asset list clears the mark and the result's asset list sets it.
        generated = top.generated;
        role = Role::Skip;
        switch (top.role) {
        case Role::Root:
            // Under the root, 'result' must be an object and 'assets' is read only when it is an
            // array. Any other object or array here becomes a Skip frame.
            if (top.key == Field::Result) {
                if (isArray) return fail("result must be an object");
                sawResult_ = true;
                role = Role::Result;
            } else if (top.key == Field::Assets && isArray) {
                role = Role::AssetList;
                generated = false;
            }
            return true;
        case Role::Result:
            if (top.key == Field::Pages) {
                if (isArray) return fail("result.pages must be an object");
                sawPagesObject_ = true;
                role = Role::PagesObject;
            } else if (top.key == Field::Assets && isArray) {
                role = Role::AssetList;
                generated = true;
            }
            return true;
        case Role::PagesObject:
            if (top.key == Field::Pages) {
                if (!isArray) return fail("result.pages.pages must be a list");
                sawPageList_ = true;
                role = Role::PageList;
            } else if (top.key == Field::Outline && isArray) {
                role = Role::Outline;
            }
            return true;
        case Role::PageList:
            if (isArray) return fail("every page must be an object");
            // Each object in the page list adds a page as soon as it opens, so the page's width,
            // height and ops go into input_.pages.back().
            input_.pages.emplace_back();
            role = Role::Page;
            return true;
        case Role::Page:
            if (top.key == Field::Ops && isArray) role = Role::OpList;
            return true;
        case Role::OpList:
            // An array in the op list gives one warning, and its contents fall into a Skip frame.
            if (isArray) return warnOnce("skipped an op that is not an object");
            // Resetting op_ here is what clears the previous op's members. finishOp runs only when
            // this object closes.
            op_ = PendingOp{};
            role = Role::Op;
            return true;
        case Role::Op:
            // hasDash is set even for an empty list; finishOp then ignores an empty dash list.
            if (top.key == Field::Dash && isArray) {
                op_.hasDash = true;
                role = Role::Dash;
            }
            if (top.key == Field::Points && isArray) role = Role::Points;
            return true;
        case Role::Outline:
            // Only objects in an outline become entries. Arrays and scalars there are ignored.
            if (!isArray) {
                entry_ = DrawOutlineEntry{};
                role = Role::OutlineEntry;
            }
            return true;
        case Role::AssetList:
            if (!isArray) {
                asset_ = PendingAsset{};
                role = Role::Asset;
            }
            return true;
        default:
            return true;
        }
    }

    bool open(bool isArray) {
        Role role;
        bool generated = false;
        if (!childRole(isArray, role, generated)) return false;
        stack_.push_back(Frame{role, Field::Other, generated});
        return true;
    }

    bool close() {
        // The frame is copied before the pop. Ops, entries and assets are finished at close, after
        // all their members have been read, whatever order they came in.
        Frame frame = stack_.back();
        stack_.pop_back();
        if (frame.role == Role::Op) finishOp();
        if (frame.role == Role::OutlineEntry) input_.outline.push_back(std::move(entry_));
        if (frame.role == Role::Asset) finishAsset(frame.generated);
        return true;
    }

    // A linear search over the warnings, so each distinct text is added once however often its
    // case recurs. It always returns true, so the parse goes on.
    bool warnOnce(const std::string& warning) {
        for (const std::string& known : input_.warnings)
            if (known == warning) return true;
        input_.warnings.push_back(warning);
        return true;
    }

    // A value that is no object or list: stored when the top frame knows its member.
    bool scalar(std::string* text = nullptr, double number = NAN, int flag = -1) {
        if (stack_.empty()) return fail("body must be a JSON object");
        Frame& top = stack_.back();
        // number is NaN for strings, booleans and null, and JSON itself cannot hold NaN, so
        // isNumber is true only for real numbers.
        bool isNumber = !std::isnan(number);
        switch (top.role) {
        case Role::Root:
            // These refusals mirror childRole's: a member that must be an object or list fails
            // when it is a scalar.
            if (top.key == Field::Result) return fail("result must be an object");
            if (top.key == Field::Title && text) input_.title = *text;
            return true;
        case Role::Result:
            if (top.key == Field::Pages) return fail("result.pages must be an object");
            return true;
        case Role::PagesObject:
            if (top.key == Field::Pages) return fail("result.pages.pages must be a list");
            return true;
        case Role::PageList:
            return fail("every page must be an object");
        case Role::Page:
            // Width and height are taken only as numbers; a string there is ignored.
            if (isNumber && top.key == Field::Width) input_.pages.back().width = clampNumber(number);
            if (isNumber && top.key == Field::Height) input_.pages.back().height = clampNumber(number);
            return true;
        case Role::OpList:
            return warnOnce("skipped an op that is not an object");
        case Role::Op:
            opMember(top.key, text, number, flag);
            return true;
        case Role::Dash:
            // Each dash length is clamped to ±1e6, a wider range than kMaxCoordinate.
            if (isNumber) op_.dash.push_back(static_cast<float>(std::clamp(number, -1e6, 1e6)));
            else op_.dash.push_back(-1);  // not a length: the list is unusable
            return true;
        case Role::Points:
            // A non-number sets badPoints instead of being dropped, so finishOp discards the whole
            // path rather than misreading the pairs.
            if (isNumber) op_.points.push_back(clampNumber(number));
            else op_.badPoints = true;
            return true;
        case Role::OutlineEntry:
            // level is clamped to 1..100 and page to 0..1e9, then truncated to int. For example,
            // level 2.7 gives 2 and level 0 gives 1.
            if (isNumber && top.key == Field::Level) entry_.level = static_cast<int>(std::clamp(number, 1.0, 100.0));
            if (isNumber && top.key == Field::Page) entry_.page = static_cast<int>(std::clamp(number, 0.0, 1e9));
            if (isNumber && top.key == Field::Y) entry_.y = clampNumber(number);
            if (text && top.key == Field::Text) entry_.text = *text;
            return true;
        case Role::Asset:
            // These members are moved out of the parser's string rather than copied, since data
            // can hold a whole base64 image.
            if (text && top.key == Field::Id) asset_.id = std::move(*text);
            if (text && top.key == Field::Mime) asset_.mime = std::move(*text);
            if (text && top.key == Field::Data) asset_.data = std::move(*text);
            return true;
        default:
            return true;
        }
    }

    // Dispatches on the JSON type first: text, then a boolean flag, then a number. A member given
    // with the wrong type for its Field is ignored, except that a number under 'text' becomes
    // text.
    void opMember(Field key, std::string* text, double number, int flag) {
        PendingOp& op = op_;
        if (text) {
            switch (key) {
            case Field::OpName: op.name = *text; break;
            case Field::Text: op.text = std::move(*text); break;
            case Field::Alt: op.alt = std::move(*text); break;
            // Style texts are interned, so an op stores only an index into input_.strings, and a
            // repeated colour or family is stored once.
            case Field::Family: op.family = intern(*text); break;
            case Field::Color: op.color = intern(*text); break;
            case Field::Halign: op.halign = intern(*text); break;
            case Field::Valign: op.valign = intern(*text); break;
            case Field::Fill: op.fill = intern(*text); break;
            case Field::Stroke: op.stroke = intern(*text); break;
            case Field::AssetId: op.assetId = intern(*text); break;
            case Field::Fit: op.fit = intern(*text); break;
            default: break;
            }
            return;
        }
        if (flag >= 0) {
            if (key == Field::Bold) op.bold = flag;
            if (key == Field::Italic) op.italic = flag;
            if (key == Field::Underline) op.underline = flag;
            if (key == Field::Closed) op.closed = flag;
            return;
        }
        if (std::isnan(number)) return;
        switch (key) {
        case Field::X: op.x = number; break;
        case Field::Y: op.y = number; break;
        case Field::W: op.w = number; break;
        case Field::H: op.h = number; break;
        case Field::X1: op.x1 = number; break;
        case Field::Y1: op.y1 = number; break;
        case Field::X2: op.x2 = number; break;
        case Field::Y2: op.y2 = number; break;
        case Field::Size: op.size = number; break;
        case Field::LineHeight: op.lineHeight = number; break;
        case Field::Rotation: op.rotation = number; break;
        case Field::Opacity: op.opacity = number; break;
        case Field::StrokeWidth: op.strokeWidth = number; break;
        case Field::Radius: op.radius = number; break;
        case Field::Thickness: op.thickness = number; break;
        case Field::Text: op.text = numberText(number); break;  // String(op.text), as the browser shows it
        default: break;
        }
    }

    // Runs when an op object closes, with all its members read. An unknown op name gives one
    // warning per distinct name and adds no op.
    void finishOp() {
        PendingOp& p = op_;
        auto kind = kOpKinds.find(p.name);
        if (kind == kOpKinds.end()) {
            // Long names are cut to 40 bytes plus '...', so a single warning cannot grow with the
            // input.
            std::string name = p.name.size() > 40 ? p.name.substr(0, 40) + "..." : p.name;
            warnOnce("skipped op kind '" + name + "'");
            return;
        }
        DrawOp op;
        op.kind = kind->second;
        if (op.kind == OpKind::Path) {
            // Pairs of numbers, at least two points; anything else cannot be drawn as meant.
            if (p.badPoints || p.points.size() < 4 || p.points.size() % 2 != 0) {
                warnOnce("skipped a path op without a list of at least two points");
                return;
            }
            input_.paths.push_back(std::move(p.points));
            // op.path is one-based, the size after the push, so 0 can mean no path.
            op.path = static_cast<unsigned>(input_.paths.size());
            op.closed = p.closed;
        }
        // A line keeps its two ends in the box fields: x1,y1 in x,y and x2,y2 in w,h. For example,
        // {x1:0, y1:5, x2:100, y2:5} gives x 0, y 5, w 100, h 5.
        bool isLine = op.kind == OpKind::Line;
        op.x = clampNumber(isLine ? p.x1 : p.x);
        op.y = clampNumber(isLine ? p.y1 : p.y);
        op.w = clampNumber(isLine ? p.x2 : p.w);
        op.h = clampNumber(isLine ? p.y2 : p.h);
        op.bold = p.bold;
        op.italic = p.italic;
        op.underline = p.underline;
        // Each value that was given is clamped to its own range. A member left NaN is not written,
        // so the op keeps DrawOp's default for it.
        if (!std::isnan(p.size)) op.size = static_cast<float>(std::clamp(p.size, -1.0, 5000.0));
        if (!std::isnan(p.lineHeight)) op.lineHeight = static_cast<float>(std::clamp(p.lineHeight, 0.0, 100.0));
        op.hasRotation = !std::isnan(p.rotation);
        // fmod keeps the sign: 450 gives 90 and -450 gives -90.
        if (op.hasRotation) op.rotation = static_cast<float>(std::fmod(p.rotation, 360.0));
        op.hasOpacity = !std::isnan(p.opacity);
        if (op.hasOpacity) op.opacity = static_cast<float>(std::clamp(p.opacity, 0.0, 1.0));
        op.hasStrokeWidth = !std::isnan(p.strokeWidth);
        if (op.hasStrokeWidth) op.strokeWidth = static_cast<float>(std::clamp(p.strokeWidth, 0.0, kMaxCoordinate));
        if (!std::isnan(p.radius)) op.radius = static_cast<float>(std::clamp(p.radius, 0.0, kMaxCoordinate));
        if (!std::isnan(p.thickness)) op.thickness = static_cast<float>(std::clamp(p.thickness, 0.0, kMaxCoordinate));
        op.family = p.family;
        op.color = p.color;
        op.halign = p.halign;
        op.valign = p.valign;
        op.fill = p.fill;
        op.stroke = p.stroke;
        op.assetId = p.assetId;
        op.fit = p.fit;
        // Dash lists are compared by value, so ops with the same pattern share one entry in
        // input_.dashes.
        if (p.hasDash && !p.dash.empty()) op.dash = internDash(p.dash);
        // Only a text op keeps its text; every other kind carries its alt text in the same field.
        op.text = std::move(op.kind == OpKind::Text ? p.text : p.alt);
        // pages.back() exists here because an Op frame opens only under a page's op list, and each
        // page was pushed when its object opened.
        input_.pages.back().ops.push_back(std::move(op));
    }

    unsigned internDash(const std::vector<float>& dash) {
        auto found = dashes_.find(dash);
        if (found != dashes_.end()) return found->second;
        input_.dashes.push_back(dash);
        unsigned index = static_cast<unsigned>(input_.dashes.size());
        dashes_.emplace(dash, index);
        return index;
    }

    void finishAsset(bool generated) {
        // An asset without an id is dropped without a warning. A later asset with the same id
        // replaces an earlier one in its map.
        if (asset_.id.empty()) return;
        DrawImage image;
        image.mime = std::move(asset_.mime);
        // Base64 that does not decode still gets an entry, with empty bytes. decodeDrawImage
        // refuses empty bytes, and the image is drawn as a placeholder.
        if (!decodeBase64(asset_.data, image.bytes)) {
            warnOnce("asset '" + asset_.id.substr(0, 80) + "' is not base64; drawn as a placeholder");
            image.bytes.clear();
        }
        asset_.data.clear();
        (generated ? input_.generated : input_.document)[asset_.id] = std::move(image);
    }
};

}  // namespace

// Resets input and err, streams the whole body through the reader, then runs the whole-body
// checks. On any failure input is reset again, so the caller never sees a half-filled result, and
// err always holds a message.
bool readDrawInput(const std::string& body, DrawInput& input, std::string& err) {
    input = DrawInput{};
    err.clear();
    DrawInputReader reader(input, err);
    // The final true makes the parse fail when anything but white space follows the JSON value.
    bool parsed = json::sax_parse(body, &reader, json::input_format_t::json, true);
    if (!parsed || !reader.finish()) {
        // A generic message covers any stop that left err empty.
        if (err.empty()) err = "body is not valid JSON";
        input = DrawInput{};
        return false;
    }
    return true;
}
