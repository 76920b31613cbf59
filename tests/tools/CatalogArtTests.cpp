/*
 * Paints pictures in memory and compares them by luminance, parses art descriptions with one bad
 * line each, and generates a small source tree on disk. The picture tests share three measures:
 * Luminance turns a colour into one number, MeanDifference compares pixel by pixel, and
 * LayoutDifference compares block by block. The thresholds in the tests are in those luminance
 * units. The last test goes the whole way, from description text through the parser and generator
 * to files that are checked again.
 */
#include <gmock/gmock.h>

#include <cctype>
#include <cmath>

#include "catalog-art/ArtDescription.h"
#include "catalog-art/Scenes.h"
#include "catalog-builder/Pictures.h"
#include "test/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Joins each family with each of its motifs as "family:motif", the form a request's theme takes,
// so a motif added to a family is tested without a change here.
std::vector<std::string> AllThemes() {
    std::vector<std::string> themes;
    for (const auto& family : art::ThemeFamilies())
        for (auto motif : family.Motifs) themes.push_back(std::string(family.Name) + ":" + std::string(motif));
    return themes;
}

// The weights add up to 1, so a grey with three equal channels keeps its value.
float Luminance(art::Color c) { return 0.2126f * c.R + 0.7152f * c.G + 0.0722f * c.B; }

// Loops over the size of `a` alone, so `b` must be at least as large. The absolute value keeps
// lighter and darker pixels from cancelling out.
float MeanDifference(const art::Canvas& a, const art::Canvas& b) {
    float sum = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) sum += std::fabs(Luminance(a.At(x, y)) - Luminance(b.At(x, y)));
    return sum / (a.Width() * a.Height());
}

class EveryTheme : public testing::TestWithParam<std::string> {};

// Pleasant art is calm almost everywhere and changes at the edges of shapes: neighbouring
// pixels mostly agree (noise would not), while the picture as a whole has light and dark
// parts (a flat fill would not).
TEST_P(EveryTheme, PaintsACalmPictureWithContrastTheSameWayEachTime) {
    const art::PictureRequest request{GetParam(), 11, 23, "AB"};
    art::Canvas picture = art::PaintScreenshot(request, 320, 180);

    float neighbours = 0, sum = 0, squares = 0;
    const int count = picture.Width() * picture.Height();
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            float l = Luminance(picture.At(x, y));
            sum += l, squares += l * l;
            // The first column has no left neighbour and adds nothing, yet the sum is divided by
            // all the pixels: at 320 wide, 319 differences are spread over 320 pixels in each row.
            if (x > 0) neighbours += std::fabs(l - Luminance(picture.At(x - 1, y)));
        }
    // The variance is the mean of the squares less the square of the mean. On a nearly flat
    // picture rounding can push it just below zero, where the square root would be NaN, hence the
    // lower bound of 0.
    const float mean = sum / count, deviation = std::sqrt(std::max(0.0f, squares / count - mean * mean));
    EXPECT_LT(neighbours / count, 0.05f);
    EXPECT_GT(deviation, 0.06f);
    // A mean of absolute differences is exactly 0 only when the luminance agrees at every pixel,
    // so no tolerance is needed for a repeated painting.
    EXPECT_EQ(MeanDifference(picture, art::PaintScreenshot(request, 320, 180)), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Themes, EveryTheme, testing::ValuesIn(AllThemes()), [](const auto& test) {
    std::string name = test.param;
    // GoogleTest takes only letters, digits and underscores in a parameter's name, so
    // "village:cottages" becomes "village_cottages".
    for (char& c : name)
        if (c == ':') c = '_';
    return name;
});

TEST(CatalogArt, AddOnsOfOneThemeLookDifferentAndSoDoTheirScreenshots) {
    auto paint = [](std::uint64_t style, std::uint64_t shot) {
        return art::PaintScreenshot({"village", style, shot, {}}, 320, 180);
    };
    // The first pair changes the style and keeps the shot, the second keeps the style and changes
    // the shot, so each number must alter the picture by itself.
    EXPECT_GT(MeanDifference(paint(1, 5), paint(2, 5)), 0.02f);
    EXPECT_GT(MeanDifference(paint(1, 5), paint(1, 6)), 0.02f);
}

// The mean luminance difference of 20-pixel blocks: how far two pictures differ in their
// layout, blind to the fine detail that makes two heaps of the same things look different.
float LayoutDifference(const art::Canvas& a, const art::Canvas& b) {
    // A 320 × 180 picture gives 16 × 9 = 144 blocks with nothing left over. At other sizes the
    // loops drop a partial block at the right or bottom edge, and at least one whole block is
    // needed for the division at the end.
    constexpr int block = 20;
    float sum = 0;
    int blocks = 0;
    for (int by = 0; by + block <= a.Height(); by += block)
        for (int bx = 0; bx + block <= a.Width(); bx += block, ++blocks) {
            float difference = 0;
            // The differences are added with their signs, so within a block a lighter pixel
            // offsets a darker one. Two pixels that differ by +0.2 and -0.2 add nothing; only a
            // shift of the block's average brightness counts.
            for (int y = by; y < by + block; ++y)
                for (int x = bx; x < bx + block; ++x) difference += Luminance(a.At(x, y)) - Luminance(b.At(x, y));
            sum += std::fabs(difference) / (block * block);
        }
    return sum / static_cast<float>(blocks);
}

// A texture pack's strip shows four different views, and the packs differ from one another
// view by view.
TEST(CatalogArt, TexturePacksShowFourDifferentViewsEachOfItsOwn) {
    const std::vector<std::string> packs{"textures:crisp", "textures:pastel", "textures:medieval", "textures:autumn"};
    auto paint = [](const std::string& theme, int view) {
        // The shot number moves with the view, so view 2 is painted with shot 52; the style stays
        // 3 throughout.
        return art::PaintScreenshot({theme, 3, static_cast<std::uint64_t>(50 + view), {}, view}, 320, 180);
    };
    for (const std::string& pack : packs)
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b)
                EXPECT_GT(LayoutDifference(paint(pack, a), paint(pack, b)), 0.03f)
                    << pack << " views " << a << ", " << b;
    // Four packs make six pairs, each compared in four views, so 24 comparisons of the same view
    // in different packs.
    for (std::size_t a = 0; a < packs.size(); ++a)
        for (std::size_t b = a + 1; b < packs.size(); ++b)
            for (int view = 0; view < 4; ++view)
                EXPECT_GT(LayoutDifference(paint(packs[a], view), paint(packs[b], view)), 0.035f)
                    << packs[a] << " and " << packs[b] << " in view " << view;
}

struct BadLine {
    std::string Line;
    std::string Error;
};

std::ostream& operator<<(std::ostream& stream, const BadLine& bad) { return stream << bad.Line; }

class BadArtLine : public testing::TestWithParam<BadLine> {};

TEST_P(BadArtLine, IsReportedWithItsLine) {
    // The bad line comes third, after a comment and a correct line, which is why the errors
    // expected below start with "art.txt:3:". The correct line also describes the folder "ok",
    // which the case of a folder described twice relies on.
    art::ArtParse parse =
        art::ParseArtDescription("# pictures\naddon | ok | village | png jpg\n" + GetParam().Line + "\n", "art.txt");
    EXPECT_THAT(parse.Errors, testing::ElementsAre("art.txt:3: " + GetParam().Error));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadArtLine,
    testing::Values(
        BadLine{"addon | x | meadow | png jpg",
                "unknown theme \"meadow\" (expected one of village, winter, castle, jungle, desert, island, sky, lava, "
                "underwater, space, skins, textures, creatures, room, circuits, vehicles)"},
        BadLine{"addon | x | skins:pirate | png jpg",
                "the theme \"skins\" has no motif \"pirate\" (it has knight, astronaut, farmer, ninja, robot)"},
        BadLine{"addon | x | village | png", "an add-on gets 2 to 6 screenshots, not 1"},
        BadLine{"addon | x | village | png png png png png png png", "an add-on gets 2 to 6 screenshots, not 7"},
        BadLine{"addon | x | village | png gif", "unknown picture format \"gif\" (png or jpg)"},
        BadLine{"addon | x | village | png jpg | webp", "unknown picture format \"webp\" (png or jpg)"},
        BadLine{"addon | x | village", "expected \"addon | folder | theme | screenshot formats [| preview format]\""},
        BadLine{"category | x", "expected \"category | folder | theme [| picture format]\""},
        BadLine{"addon | ok | village | png jpg", "\"ok\" is described twice"},
        BadLine{"addon | ../x | village | png jpg", "\"../x\" is not a folder name"},
        BadLine{"seed many", "expected \"seed NUMBER\""},
        BadLine{"picture | x | village", "expected a line \"addon | ...\", \"category | ...\" or \"seed N\""}),
    [](const auto& test) {
        std::string name;
        for (char c : test.param.Line) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        // The index keeps the names unique even if two lines become the same once their
        // punctuation is replaced.
        return name + "_" + std::to_string(test.index);
    });

TEST(CatalogArt, GeneratesTheSourceLayoutInTheFormatsAsked) {
    art::ArtParse parse = art::ParseArtDescription(
        "seed 3\naddon | river-mill | village:cottages | jpg png jpg | jpg\ncategory | worlds | sky:islands\n",
        "art.txt");
    ASSERT_THAT(parse.Errors, testing::IsEmpty());
    test::TempDir out;
    // One preview, three screenshots and one category picture make 5.
    EXPECT_EQ(art::GenerateArt(parse.Description, out.Path(), 2), 5);

    struct Expected {
        fs::path File;
        catalog::PictureFormat Format;
        int Width, Height;
    };
    const fs::path addon = fs::path("АДДОНЫ") / "river-mill";
    // The preview's format comes from the last field of the add-on's line, and the screenshots
    // follow their list in order. The category line names no format, and its picture is expected
    // as PNG.
    for (const Expected& expected :
         {Expected{addon / "icon.jpg", catalog::PictureFormat::Jpeg, 256, 256},
          Expected{addon / "СКР" / "1.jpg", catalog::PictureFormat::Jpeg, 640, 360},
          Expected{addon / "СКР" / "2.png", catalog::PictureFormat::Png, 640, 360},
          Expected{addon / "СКР" / "3.jpg", catalog::PictureFormat::Jpeg, 640, 360},
          Expected{fs::path("КАТЕГОРИИ") / "worlds" / "icon.png", catalog::PictureFormat::Png, 256, 256}}) {
        catalog::PictureCheck check = catalog::CheckPicture(out.Path() / expected.File);
        ASSERT_TRUE(check.Ok) << expected.File << ": " << check.Problem;
        EXPECT_EQ(check.Format, expected.Format) << expected.File;
        EXPECT_EQ(check.Width, expected.Width) << expected.File;
        EXPECT_EQ(check.Height, expected.Height) << expected.File;
    }
}

}  // namespace
