// Build tool: writes one of our XPM images as a 16-colour Windows icon file, the program's icon
// resource. Runs on the build machine. Usage: xpm_to_ico INPUT.xpm OUTPUT.ico
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/contract/image.h"
#include "platform/win32/blocks/icon_file.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s INPUT.xpm OUTPUT.ico\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        const tallymere::Image image = tallymere::readXpm(text.str());
        if (image.empty()) {
            std::fprintf(stderr, "%s: %s is not an XPM image we read\n", argv[0], argv[1]);
            return 1;
        }
        const auto bytes = tallymere::writeSixteenColorIcon(image);
        std::ofstream out(argv[2], std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
            return 1;
        }
    } catch (const tallymere::IconError& error) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], error.what());
        return 1;
    }
    return 0;
}
