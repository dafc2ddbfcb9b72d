// CSS colours as the print document lets them through: #hex, names, and rgb()/rgba()/hsl()/hsla() of
// plain numbers. Whatever a browser would refuse is refused here too, so the caller can leave it out
// exactly where the browser drops the declaration.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "drawing/drawing.h"

namespace {

// One row of the name table: a lowercase name and its colour packed as 0xRRGGBB, with red in bits
// 16 to 23, green in 8 to 15 and blue in 0 to 7.
struct NamedColour {
    const char* name;
    unsigned rgb;
};

// name, 0xRRGGBB (the CSS named colours)
const NamedColour kNamedColours[] = {
    {"aliceblue", 0xf0f8ff}, {"antiquewhite", 0xfaebd7}, {"aqua", 0x00ffff}, {"aquamarine", 0x7fffd4},
    {"azure", 0xf0ffff}, {"beige", 0xf5f5dc}, {"bisque", 0xffe4c4}, {"black", 0x000000},
    {"blanchedalmond", 0xffebcd}, {"blue", 0x0000ff}, {"blueviolet", 0x8a2be2}, {"brown", 0xa52a2a},
    {"burlywood", 0xdeb887}, {"cadetblue", 0x5f9ea0}, {"chartreuse", 0x7fff00}, {"chocolate", 0xd2691e},
    {"coral", 0xff7f50}, {"cornflowerblue", 0x6495ed}, {"cornsilk", 0xfff8dc}, {"crimson", 0xdc143c},
    {"cyan", 0x00ffff}, {"darkblue", 0x00008b}, {"darkcyan", 0x008b8b}, {"darkgoldenrod", 0xb8860b},
    {"darkgray", 0xa9a9a9}, {"darkgreen", 0x006400}, {"darkgrey", 0xa9a9a9}, {"darkkhaki", 0xbdb76b},
    {"darkmagenta", 0x8b008b}, {"darkolivegreen", 0x556b2f}, {"darkorange", 0xff8c00},
    {"darkorchid", 0x9932cc}, {"darkred", 0x8b0000}, {"darksalmon", 0xe9967a}, {"darkseagreen", 0x8fbc8f},
    {"darkslateblue", 0x483d8b}, {"darkslategray", 0x2f4f4f}, {"darkslategrey", 0x2f4f4f},
    {"darkturquoise", 0x00ced1}, {"darkviolet", 0x9400d3}, {"deeppink", 0xff1493},
    {"deepskyblue", 0x00bfff}, {"dimgray", 0x696969}, {"dimgrey", 0x696969}, {"dodgerblue", 0x1e90ff},
    {"firebrick", 0xb22222}, {"floralwhite", 0xfffaf0}, {"forestgreen", 0x228b22}, {"fuchsia", 0xff00ff},
    {"gainsboro", 0xdcdcdc}, {"ghostwhite", 0xf8f8ff}, {"gold", 0xffd700}, {"goldenrod", 0xdaa520},
    {"gray", 0x808080}, {"green", 0x008000}, {"greenyellow", 0xadff2f}, {"grey", 0x808080},
    {"honeydew", 0xf0fff0}, {"hotpink", 0xff69b4}, {"indianred", 0xcd5c5c}, {"indigo", 0x4b0082},
    {"ivory", 0xfffff0}, {"khaki", 0xf0e68c}, {"lavender", 0xe6e6fa}, {"lavenderblush", 0xfff0f5},
    {"lawngreen", 0x7cfc00}, {"lemonchiffon", 0xfffacd}, {"lightblue", 0xadd8e6}, {"lightcoral", 0xf08080},
    {"lightcyan", 0xe0ffff}, {"lightgoldenrodyellow", 0xfafad2}, {"lightgray", 0xd3d3d3},
    {"lightgreen", 0x90ee90}, {"lightgrey", 0xd3d3d3}, {"lightpink", 0xffb6c1}, {"lightsalmon", 0xffa07a},
    {"lightseagreen", 0x20b2aa}, {"lightskyblue", 0x87cefa}, {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899}, {"lightsteelblue", 0xb0c4de}, {"lightyellow", 0xffffe0},
    {"lime", 0x00ff00}, {"limegreen", 0x32cd32}, {"linen", 0xfaf0e6}, {"magenta", 0xff00ff},
    {"maroon", 0x800000}, {"mediumaquamarine", 0x66cdaa}, {"mediumblue", 0x0000cd},
    {"mediumorchid", 0xba55d3}, {"mediumpurple", 0x9370db}, {"mediumseagreen", 0x3cb371},
    {"mediumslateblue", 0x7b68ee}, {"mediumspringgreen", 0x00fa9a}, {"mediumturquoise", 0x48d1cc},
    {"mediumvioletred", 0xc71585}, {"midnightblue", 0x191970}, {"mintcream", 0xf5fffa},
    {"mistyrose", 0xffe4e1}, {"moccasin", 0xffe4b5}, {"navajowhite", 0xffdead}, {"navy", 0x000080},
    {"oldlace", 0xfdf5e6}, {"olive", 0x808000}, {"olivedrab", 0x6b8e23}, {"orange", 0xffa500},
    {"orangered", 0xff4500}, {"orchid", 0xda70d6}, {"palegoldenrod", 0xeee8aa}, {"palegreen", 0x98fb98},
    {"paleturquoise", 0xafeeee}, {"palevioletred", 0xdb7093}, {"papayawhip", 0xffefd5},
    {"peachpuff", 0xffdab9}, {"peru", 0xcd853f}, {"pink", 0xffc0cb}, {"plum", 0xdda0dd},
    {"powderblue", 0xb0e0e6}, {"purple", 0x800080}, {"rebeccapurple", 0x663399}, {"red", 0xff0000},
    {"rosybrown", 0xbc8f8f}, {"royalblue", 0x4169e1}, {"saddlebrown", 0x8b4513}, {"salmon", 0xfa8072},
    {"sandybrown", 0xf4a460}, {"seagreen", 0x2e8b57}, {"seashell", 0xfff5ee}, {"sienna", 0xa0522d},
    {"silver", 0xc0c0c0}, {"skyblue", 0x87ceeb}, {"slateblue", 0x6a5acd}, {"slategray", 0x708090},
    {"slategrey", 0x708090}, {"snow", 0xfffafa}, {"springgreen", 0x00ff7f}, {"steelblue", 0x4682b4},
    {"tan", 0xd2b48c}, {"teal", 0x008080}, {"thistle", 0xd8bfd8}, {"tomato", 0xff6347},
    {"turquoise", 0x40e0d0}, {"violet", 0xee82ee}, {"wheat", 0xf5deb3}, {"white", 0xffffff},
    {"whitesmoke", 0xf5f5f5}, {"yellow", 0xffff00}, {"yellowgreen", 0x9acd32},
};

// Splits 0xRRGGBB into three channels on 0..1 by shifting and masking one byte each. For example,
// 0xff8000 gives r 1, g 128/255 (about 0.502) and b 0. Alpha is opaque unless the caller passes
// one.
DrawColor fromRgb(unsigned rgb, double alpha = 1) {
    return DrawColor{((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, alpha};
}

// Gives the value of one hex digit in either case, or -1 for any other byte, which parseHex takes
// as a refusal of the whole colour.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the text after '#', which must be 3, 4, 6 or 8 digits: #rgb, #rgba, #rrggbb or #rrggbbaa.
// Channels that are not given keep their start value of 1, so alpha stays opaque without a fourth
// channel.
bool parseHex(std::string_view hex, DrawColor& colour) {
    size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    // At most 8 digits get past the length check, so eight slots always hold every digit.
    int digits[8];
    for (size_t i = 0; i < n; ++i)
        if ((digits[i] = hexDigit(hex[i])) < 0) return false;
    double channels[4] = {1, 1, 1, 1};
    // In the short forms each digit is a whole channel, and digit*17 repeats it: 'a' (10) gives
    // 170, the same as 'aa'. In the long forms each pair is read as high*16+low, so 'ff' gives 255
    // and then 1.0.
    bool shortForm = n <= 4;
    // The channel count is n itself for the short forms and n/2 for the long ones, so it is 3 or 4
    // either way.
    size_t count = shortForm ? n : n / 2;
    for (size_t i = 0; i < count; ++i)
        channels[i] = (shortForm ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0;
    // colour is written only after every digit has been checked, so a refused string leaves the
    // caller's colour as it was.
    colour = DrawColor{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// Matching ignores case because the name is lowercased first, so 'Red' and 'RED' both find 'red'.
// 'transparent' is handled apart: it has no row in the table and has zero alpha.
bool parseName(std::string_view name, DrawColor& colour) {
    std::string lower(name);
    // The lambda takes unsigned char so that std::tolower gets a defined argument for bytes above
    // 0x7f.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "transparent") {
        colour = DrawColor{0, 0, 0, 0};
        return true;
    }
    auto end = std::end(kNamedColours);
    // lower_bound only works if kNamedColours stays sorted by name in byte order. The comparator
    // is true while the entry sorts before the key, so found is the first entry not less than the
    // key. A row added out of order makes the names after it unreachable.
    auto found = std::lower_bound(std::begin(kNamedColours), end, lower,
                                  [](const NamedColour& entry, const std::string& key) { return key > entry.name; });
    // Only an exact match counts. A prefix such as 'dark', or a key that sorts past the last row,
    // is refused.
    if (found == end || lower != found->name) return false;
    colour = fromRgb(found->rgb);
    return true;
}

// Holds one argument of a colour function: its number, and whether a '%' followed it. A 'deg' unit
// is consumed but leaves no mark, so a hue in degrees reads as a plain number.
struct CssNumber {
    double value = 0;
    bool percent = false;
};

// Plain numbers with an optional % or deg, separated by commas, slashes or white space.
bool parseArguments(std::string_view text, std::vector<CssNumber>& numbers) {
    // Walks the text once. Each step either skips one separator or reads one number with its unit.
    // Separators are not checked for place or count, so '1,,2' and '1 / 2' both give two numbers.
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == ',' || c == '/' || c == ' ' || c == '\t' || c == '\n') {
            ++i;
            continue;
        }
        // from_chars does not accept a leading '+', so the sign is stepped over here first.
        if (c == '+') ++i;
        CssNumber number;
        const char* start = text.data() + i;
        // from_chars ignores the process locale, so '0.5' always reads the same way. A missing
        // number or an out-of-range value sets ec and refuses the whole colour. Spelled-out
        // infinities and NaN parse, but the isfinite check refuses them.
        auto result = std::from_chars(start, text.data() + text.size(), number.value);
        if (result.ec != std::errc() || !std::isfinite(number.value)) return false;
        i += static_cast<size_t>(result.ptr - start);
        std::string_view rest = text.substr(i);
        // A unit counts only when it directly follows the number. In '50 %' the '%' is later read
        // as a number, which fails.
        if (rest.substr(0, 1) == "%") {
            number.percent = true;
            ++i;
        } else if (rest.substr(0, 3) == "deg") {
            i += 3;
        }
        numbers.push_back(number);
        // After a number and its unit, the next byte must be ',', '/', a space or the end. So
        // '10px' is refused: 10 is read, then 'p' stops the parse.
        if (i < text.size() && text[i] != ',' && text[i] != '/' && text[i] != ' ') return false;
    }
    return true;
}

// Reads one rgb() component. A percentage maps 0..100 onto 0..1 and a plain number maps 0..255;
// either is then clamped. For example, 50% gives 0.5, 300 gives 1 and -5 gives 0.
double channel(const CssNumber& n) {
    return std::clamp(n.percent ? n.value / 100 : n.value / 255, 0.0, 1.0);
}

// Alpha is the fourth argument if there is one, and opaque otherwise. A plain number is already on
// 0..1 (0.5 stays 0.5), a percentage is divided by 100 (50% gives 0.5), and both are clamped.
double alphaOf(const std::vector<CssNumber>& numbers) {
    if (numbers.size() < 4) return 1;
    return std::clamp(numbers[3].percent ? numbers[3].value / 100 : numbers[3].value, 0.0, 1.0);
}

// Computes one channel of the HSL-to-RGB conversion. t is the hue plus a third for red, plus zero
// for green and minus a third for blue; one wrap in each direction brings it back into 0..1. The
// channel ramps from p to q over the first sixth, holds q until one half, ramps back to p by two
// thirds and then stays at p.
double hueToRgb(double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

// Reached whenever the text holds a '('. The function name is everything before it, compared in
// lower case. The arguments are everything between it and the final ')'.
bool parseFunction(std::string_view text, DrawColor& colour) {
    size_t open = text.find('(');
    // text.back() is defined here because parseCssColor never passes an empty string.
    if (open == std::string_view::npos || text.back() != ')') return false;
    std::string name(text.substr(0, open));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    std::vector<CssNumber> numbers;
    // The substr bounds stay in range. The last byte is ')' and the first '(' cannot be that byte,
    // so open is at most size-2 and the length is never negative; '()' gives an empty argument
    // text.
    if (!parseArguments(text.substr(open + 1, text.size() - open - 2), numbers)) return false;
    // Three or four arguments are accepted whatever the function's name. rgb() with four takes the
    // fourth as alpha just as rgba() does, so 'rgb(1 2 3 / 50%)' and 'rgba(1,2,3,0.5)' both parse.
    if (numbers.size() < 3 || numbers.size() > 4) return false;
    if (name == "rgb" || name == "rgba") {
        colour = DrawColor{channel(numbers[0]), channel(numbers[1]), channel(numbers[2]), alphaOf(numbers)};
        return true;
    }
    if (name != "hsl" && name != "hsla") return false;
    // The hue is taken in turns and wrapped into 0..1. For example, -90 gives -0.25 from fmod and
    // then 0.75, the same as 270.
    double h = std::fmod(numbers[0].value / 360, 1.0);
    if (h < 0) h += 1;
    double s = std::clamp(numbers[1].value / 100, 0.0, 1.0);
    double l = std::clamp(numbers[2].value / 100, 0.0, 1.0);
    // q and p are the top and bottom of the channel range for lightness l and saturation s. For
    // hsl(0, 100%, 50%): l is 0.5, so q = 0.5+1-0.5 = 1 and p = 0. Red gets t = 1/3 and returns q
    // = 1; green gets t = 0 and returns 0; blue gets t = -1/3, wraps to 2/3 and returns p = 0. The
    // result is pure red.
    double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    double p = 2 * l - q;
    colour = DrawColor{hueToRgb(p, q, h + 1.0 / 3), hueToRgb(p, q, h), hueToRgb(p, q, h - 1.0 / 3), alphaOf(numbers)};
    return true;
}

}  // namespace

// Trims white space at both ends, refuses empty or overlong text, then picks a parser by the first
// byte or by a '(' anywhere. Every parser writes colour only when it returns true, so a value the
// caller sets beforehand survives a refusal.
bool parseCssColor(std::string_view text, DrawColor& colour) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // The 64-byte cap bounds the work done and the size of the lowercased copies made below,
    // whatever the input is.
    if (text.empty() || text.size() > 64) return false;
    if (text[0] == '#') return parseHex(text.substr(1), colour);
    // Any '(' sends the text to parseFunction, so something like 'red(' is refused rather than
    // looked up as a name.
    if (text.find('(') != std::string_view::npos) return parseFunction(text, colour);
    return parseName(text, colour);
}
