// Build tool: converts one of our XPM images to PNG, optionally enlarged by a
// whole factor with every pixel kept square, for the installed icon and for
// looking at the images closely. Usage: xpm_to_png INPUT.xpm OUTPUT.png [FACTOR]
#include <QImage>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s INPUT.xpm OUTPUT.png [FACTOR]\n", argv[0]);
        return 2;
    }
    const int factor = argc == 4 ? std::atoi(argv[3]) : 1;
    if (factor < 1 || factor > 64) {
        std::fprintf(stderr, "%s: FACTOR is a whole number from 1 to 64\n", argv[0]);
        return 2;
    }
    const QImage image(QString::fromLocal8Bit(argv[1]), "XPM");
    if (image.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    const QImage out = factor == 1 ? image
                                   : image.scaled(image.size() * factor, Qt::IgnoreAspectRatio,
                                                  Qt::FastTransformation);
    if (!out.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
