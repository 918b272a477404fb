// The installed icons: each bitmap size and the scalable picture must show the
// 32 x 32 program icon pixel for pixel, every source pixel a square of the
// same colour.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace tallymere {
namespace {

// Empty when the image is `factor` times the source with square pixels, else
// where and how it differs.
std::string differenceFromEnlarged(const QImage& source, int factor, const QImage& image) {
    // A picture that failed to load has size 0 x 0, so this test comes first; the size test would
    // otherwise report "size 0 x 0" and hide the real reason.
    if (image.isNull()) return "the image does not load";
    if (image.size() != source.size() * factor)
        return "size " + std::to_string(image.width()) + " x " + std::to_string(image.height());
    // Both pictures are brought to the same 32-bit format with plain alpha, so the comparison is
    // of colours and not of how each file stores them.
    const QImage want = source.convertToFormat(QImage::Format_ARGB32);
    const QImage got = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < got.height(); ++y) {
        for (int x = 0; x < got.width(); ++x) {
            // Whole-number division maps each square of the enlargement back to its one source
            // pixel: with factor 4, columns 4 to 7 all give source column 1.
            const QRgb w = want.pixel(x / factor, y / factor);
            const QRgb g = got.pixel(x, y);
            // The colour stored under a fully transparent pixel cannot be seen and differs between
            // file formats, so two clear pixels count as equal whatever their red, green and blue.
            const bool bothClear = qAlpha(w) == 0 && qAlpha(g) == 0;
            if (!bothClear && w != g) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       QString::number(g, 16).toStdString() + ", not " +
                       QString::number(w, 16).toStdString();
            }
        }
    }
    return {};
}

// Reads the source afresh on each call and gives a null image if it cannot. The format is named,
// so the file's suffix does not matter.
QImage sourceIcon() { return QImage(QStringLiteral(TALLYMERE_ICON_SOURCE), "XPM"); }

struct SizeCase {
    const char* name;
    int factor;
};

// GoogleTest finds this overload through the namespace of SizeCase, so it must stay beside the
// type; without it a failure would show the raw bytes of the struct.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class BitmapIcon : public testing::TestWithParam<SizeCase> {};

TEST_P(BitmapIcon, IsTheProgramIconEnlargedByAWholeFactor) {
    // Factor 8 gives size 256, and one arg call fills both %1 marks: icons/256x256/tallymere.png.
    const int size = 32 * GetParam().factor;
    const QString file = QStringLiteral(TALLYMERE_BUILD_DIR "/icons/%1x%1/tallymere.png").arg(size);
    // Without this check a source that does not load would be reported as a wrong size of the
    // installed icon.
    ASSERT_FALSE(sourceIcon().isNull());
    EXPECT_EQ(differenceFromEnlarged(sourceIcon(), GetParam().factor, QImage(file, "PNG")), "")
        << file.toStdString();
}

// The last argument makes the test names from the case names, so they may hold only letters,
// digits and underscores and must differ from each other.
INSTANTIATE_TEST_SUITE_P(Sizes, BitmapIcon,
                         testing::Values(SizeCase{"Size32", 1}, SizeCase{"Size64", 2},
                                         SizeCase{"Size128", 4}, SizeCase{"Size256", 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// Draws the SVG file at `factor` times its size with rsvg-convert.
QImage renderSvg(const QString& svg, int factor, const QSize& size, const QString& png) {
    // A run that fails, cannot start or takes over 30 seconds gives a null image, which
    // differenceFromEnlarged reports as not loading.
    QProcess rsvg;
    const QSize out = size * factor;
    rsvg.start(QStringLiteral(TALLYMERE_RSVG_CONVERT),
               {QStringLiteral("-w"), QString::number(out.width()), QStringLiteral("-h"),
                QString::number(out.height()), svg, QStringLiteral("-o"), png});
    if (!rsvg.waitForFinished(30000) || rsvg.exitCode() != 0) return {};
    return QImage(png, "PNG");
}

// Converts an XPM file to SVG with the build's converter; empty on success,
// else what it printed.
std::string convertToSvg(const QString& xpm, const QString& svg) {
    QProcess cmake;
    // CMake prints its errors on standard error, while readAll takes standard output; merging the
    // two keeps the reason for a refusal.
    cmake.setProcessChannelMode(QProcess::MergedChannels);
    // The -D definitions must stand before -P, or the script does not see INPUT and OUTPUT.
    cmake.start(QStringLiteral(TALLYMERE_CMAKE),
                {QStringLiteral("-D"), QStringLiteral("INPUT=") + xpm, QStringLiteral("-D"),
                 QStringLiteral("OUTPUT=") + svg, QStringLiteral("-P"),
                 QStringLiteral(TALLYMERE_XPM_TO_SVG)});
    if (!cmake.waitForFinished(30000)) return "the converter did not finish";
    if (cmake.exitCode() == 0) return {};
    const std::string said = cmake.readAll().toStdString();
    // An empty answer means success here, so a failure that printed nothing still needs words of
    // its own.
    return said.empty() ? "the converter failed" : said;
}

bool writeFile(const QString& path, const char* text) {
    QFile file(path);
    // True only if the file opens and takes the whole text. The file is closed on return, so its
    // contents are on disk before another process reads it.
    return file.open(QIODevice::WriteOnly) && file.write(text) == qint64(std::strlen(text));
}

class ScalableIcon : public testing::Test {
  protected:
    void SetUp() override {
        // Skipping or failing here keeps the test body from running, so the tests below may count
        // on both the renderer and the directory.
        if (std::string(TALLYMERE_RSVG_CONVERT).empty())
            GTEST_SKIP() << "rsvg-convert is not installed (scripts/setup installs librsvg2-bin)";
        ASSERT_TRUE(dir_.isValid());
    }
    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir_;
};

TEST_F(ScalableIcon, DrawsTheProgramIconAtEverySizeOfWholeFactors) {
    const QString svg = QStringLiteral(TALLYMERE_BUILD_DIR "/icons/scalable/tallymere.svg");
    // The same drawn.png serves each factor. A failed run returns before the file is read, so a
    // picture left by the previous factor cannot be taken for the new one.
    for (int factor : {1, 2, 8}) {
        const QImage drawn = renderSvg(svg, factor, {32, 32}, path("drawn.png"));
        EXPECT_EQ(differenceFromEnlarged(sourceIcon(), factor, drawn), "") << "factor " << factor;
    }
}

// Two characters a pixel, a transparent colour, and runs that end at the
// right-hand edge and in the middle of a row.
constexpr const char* kSmallXpm = R"(/* XPM */
static char *small[] = {
"5 3 3 2",
".. c None",
"r1 c #FF0000",
"bb c #0000FF",
"r1r1r1....",
"..bbbbbbbb",
"r1..bb..r1"
};
)";

TEST_F(ScalableIcon, ConverterKeepsTransparencyAndWideKeys) {
    // The header "5 3 3 2" means five columns, three rows, three colours and two characters a
    // pixel, so the row "r1..bb..r1" is red, clear, blue, clear, red.
    ASSERT_TRUE(writeFile(path("small.xpm"), kSmallXpm));
    ASSERT_EQ(convertToSvg(path("small.xpm"), path("small.svg")), "");
    // Qt's own XPM reader supplies the expected picture, so the converter is measured against a
    // separate reading of the same text. At factor 4 the drawing must be 20 x 12.
    const QImage source(path("small.xpm"), "XPM");
    ASSERT_FALSE(source.isNull());
    EXPECT_EQ(differenceFromEnlarged(
                  source, 4, renderSvg(path("small.svg"), 4, source.size(), path("small.png"))),
              "");
}

struct BrokenXpm {
    const char* name;
    const char* text;
    const char* complaint;
};

void PrintTo(const BrokenXpm& c, std::ostream* os) { *os << c.name; }

class BrokenXpmFile : public testing::TestWithParam<BrokenXpm> {};

TEST_P(BrokenXpmFile, IsRefusedWithAReason) {
    // This test draws nothing, so it has its own directory instead of the ScalableIcon fixture and
    // runs without rsvg-convert too.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString xpm = dir.filePath(QStringLiteral("broken.xpm"));
    const QString svg = dir.filePath(QStringLiteral("broken.svg"));
    ASSERT_TRUE(writeFile(xpm, GetParam().text));
    const std::string said = convertToSvg(xpm, svg);
    EXPECT_NE(said.find(GetParam().complaint), std::string::npos) << said;
    // A refused file must leave no SVG behind, not even a partial one, or a build could pick it
    // up.
    EXPECT_FALSE(QFile::exists(svg));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenXpmFile,
    testing::Values(BrokenXpm{"NoHeader", "\"two by two\",\n", "not an XPM header"},
                    BrokenXpm{"RowMissing", "\"2 2 1 1\",\n\"a c #000000\",\n\"aa\"\n",
                              "1 rows of pixels, the header says 2"},
                    BrokenXpm{"ShortRow", "\"2 1 1 1\",\n\"a c #000000\",\n\"a\"\n",
                              "row 0 holds 1 characters, not 2"},
                    BrokenXpm{"KeyNotInPalette", "\"2 1 1 1\",\n\"a c #000000\",\n\"ab\"\n",
                              "row 0 uses 'b'"},
                    BrokenXpm{"ColourWithoutC", "\"1 1 1 1\",\n\"a m #000000\",\n\"a\"\n",
                              "colour entry without a 'c' colour"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallymere
