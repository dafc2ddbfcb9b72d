// Test support for the drawing area: small images made in the test, request bodies, and the
// PDF and image tools run as real processes.
#pragma once

#include <string>
#include <vector>

struct ToolRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs argv[0] found on PATH with an argument vector; stdin is empty.
ToolRun runTool(const std::vector<std::string>& argv);

std::string base64(const std::string& bytes);

// A PNG of w x h pixels, 0xRRGGBB each, row by row.
std::string pngOf(int w, int h, const std::vector<unsigned>& pixels);
// An EAN-13 symbol as the barcode renderer rasterises it: `module` px per module, a quiet zone
// of `quiet` modules on every side, one module row high (the op stretches it).
std::string ean13Png(const std::string& digits, int module, int quiet);
// A JPEG of w x h in one colour, through gdk-pixbuf.
std::string jpegOf(int w, int h, unsigned rgb);

// The POST /api/pdf body for pages given as JSON texts {"width", "height", "ops": [...]}.
std::string drawBody(const std::string& title, const std::vector<std::string>& pages,
                     const std::string& generatedAssets = "[]", const std::string& documentAssets = "[]",
                     const std::string& outline = "");

// A drawn page as pixels: 0xRRGGBB by (x, y).
struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned> rgb;
    unsigned at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};
bool decodePng(const std::string& png, Pixels& pixels);
// The box of pixels darker than `threshold` (every channel below it) inside the given area;
// false when there are none.
bool inkBox(const Pixels& pixels, int x0, int y0, int x1, int y1, int& left, int& top, int& right, int& bottom,
            unsigned threshold = 128);
