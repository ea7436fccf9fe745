// Checks the tree the resource generator wrote into the build's res/: every sheet the game
// names, with a frame list the engine's reader accepts and every frame inside its PNG; the
// frames the game looks up by name; the standalone images with their sizes; the sounds.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/render/SpriteSheet.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = SHOOTER_GEN_RES_DIR;

// "res/image/bullet.png" -> <build>/res/image/bullet.png
fs::path resPath(const std::string& name) {
    std::string rel = name.rfind("res/", 0) == 0 ? name.substr(4) : name;
    return kRoot / rel;
}

std::string readAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Width and height from a PNG's IHDR chunk; false when the file is no PNG.
bool pngSize(const fs::path& p, int& w, int& h) {
    const std::string b = readAll(p);
    if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0)
        return false;
    auto be32 = [&](size_t o) {
        return (static_cast<uint32_t>(static_cast<unsigned char>(b[o])) << 24) |
               (static_cast<uint32_t>(static_cast<unsigned char>(b[o + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<unsigned char>(b[o + 2])) << 8) |
               static_cast<uint32_t>(static_cast<unsigned char>(b[o + 3]));
    };
    w = static_cast<int>(be32(16));
    h = static_cast<int>(be32(20));
    return true;
}

struct LoadedSheet {
    bool ok = false;
    std::set<std::string> frames;
};

// Reads a sheet as the engine does and checks its image and every frame's rectangle.
LoadedSheet checkSheet(const std::string& sheet) {
    LoadedSheet out;
    const fs::path plist = resPath(sheet + ".plist");
    if (!fs::exists(plist)) {
        ADD_FAILURE() << "missing " << plist;
        return out;
    }
    auto data = engine::parseSpriteSheet(readAll(plist), sheet);
    if (!data) {
        ADD_FAILURE() << "unreadable frame list " << plist;
        return out;
    }
    EXPECT_EQ(data->textureFileName, fs::path(sheet).filename().string() + ".png") << sheet;
    int w = 0, h = 0;
    if (!pngSize(plist.parent_path() / data->textureFileName, w, h)) {
        ADD_FAILURE() << "no PNG for " << sheet;
        return out;
    }
    EXPECT_EQ(data->size.width, w) << sheet;
    EXPECT_EQ(data->size.height, h) << sheet;
    EXPECT_FALSE(data->frames.empty()) << sheet;
    for (const engine::SheetFrame& f : data->frames) {
        const engine::Rect& r = f.rect;
        EXPECT_TRUE(r.origin.x >= 0 && r.origin.y >= 0 && r.size.width > 0 &&
                    r.size.height > 0 && r.origin.x + r.size.width <= w &&
                    r.origin.y + r.size.height <= h)
            << sheet << ": " << f.name << " outside its " << w << "x" << h << " image";
        EXPECT_FALSE(f.rotated) << f.name;
        out.frames.insert(f.name);
    }
    out.ok = true;
    return out;
}

std::string seq(const char* pattern, int i) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, i);
    return buf;
}

// The sheets the game registers and the frames it names in each.
struct SheetCase {
    std::string sheet;
    std::vector<std::string> frames;
};

std::vector<SheetCase> requiredSheets() {
    std::vector<SheetCase> cases = {
        // The default bullet, the example of the text and the track table's pictures.
        {"res/image/bullet",
         {"ZD__1.png", "boss4001.png", "boss4002.png", "zd_hero_1.png", "zd_hero_2.png",
          "zd_hero_3.png", "zd_missile.png", "zd_wing.png", "zd_enemy_1.png", "zd_enemy_2.png",
          "zd_enemy_3.png", "zd_enemy_4.png", "jg_hero.png", "jg_hero_head.png", "jg_enemy.png",
          "jg_enemy_head.png"}},
        {"res/image/particle", {}},
        {"res/image/weapon",
         {"weapon_710001.png", "weapon_730002.png", "weapon_730003.png", "dun_810001.png",
          "dun_830002.png", "dun_830003.png"}},
        {"res/ui/img/run",
         {"run/hero_progress_bg.png", "run/hero_progress.png", "run/pause.png", "run/kill.png",
          "run/protect.png", "run/btn_mask.png", "run/number_frame.png", "run/boss_bar_bg.png",
          "run/enemy_progress_bg.png", "run/enemy_progress.png", "run/tip_kill.png",
          "run/tip_protect.png", "run/tip_upgrade.png"}},
        {"res/ui/img/loading",
         {"loading/bottom.png", "loading/progress.png", "loading/progress_bg.png",
          "loading/progress_light.png", "loading/number_bg.png"}},
        {"res/ui/img/frame",
         {"frame/victoryTitle.png", "frame/failedTitle.png", "frame/nextLevel.png",
          "frame/restart.png", "frame/star02.png"}},
        {"res/ui/img/gift2",
         {"gift2/tool1.png", "gift2/tool2.png", "gift2/gold1.png", "gift2/gold2.png",
          "gift2/power2.png", "gift2/jiti.png", "gift2/wuqi.png", "gift2/hudun.png",
          "gift2/wuqiong.png", "gift2/text_fuhuo.png", "gift2/text_tongguang.png",
          "gift2/text_jiesuo.png", "gift2/text_jiti.png", "gift2/text_wuqi.png",
          "gift2/text_hujia.png"}},
        {"res/ui/img/gift", {"gift/kuang.png", "gift/text_remai.png", "gift/text_chuxiao.png"}},
        {"res/ui/img/map",
         {"map/Framebg.png", "map/Gold.png", "map/power.png", "map/tool1.png", "map/tool2.png",
          "map/tasktitle.png", "map/boss.png", "map/bossFrame.png", "map/star.png",
          "map/jewel.png"}},
        {"res/ui/img/role",
         {"role/CurRoleFrame.png", "role/RoleFrame.png", "role/equipmentText1.png",
          "role/lockText.png", "role/UpGrade.png", "role/buyText.png", "role/D.png",
          "role/C.png", "role/B.png", "role/A.png", "role/S.png", "role/40006.png",
          "role/40007.png", "role/40008.png", "role/40009.png"}},
        {"res/ui/img/equip",
         {"equip/710001.png", "equip/730002.png", "equip/730003.png", "equip/810001.png",
          "equip/830002.png", "equip/830003.png"}},
        {"res/ui/img/task", {"task/Goto.png", "task/reward.png"}},
        {"res/ui/img/shop",
         {"shop/GoldText1.png", "shop/GoldText2.png", "shop/powerText1.png",
          "shop/powerText2.png", "shop/tool1.png", "shop/tool2.png"}},
    };
    SheetCase& run = cases[3];
    for (int i = 1; i <= 5; ++i) run.frames.push_back(seq("run/boss_bar%d.png", i));
    SheetCase& gift2 = cases[6];
    for (int i = 1; i <= 4; ++i) gift2.frames.push_back(seq("gift2/box%d.png", i));
    for (int i = 1; i <= 5; ++i) gift2.frames.push_back(seq("gift2/box_text%d.png", i));
    for (int i = 1; i <= 14; ++i) gift2.frames.push_back(seq("gift2/title%d.png", i));
    for (int i = 1; i <= 5; ++i)
        cases.push_back({seq("res/image/map/%d", i), {seq("map_%d.png", i)}});

    // The battle's frame animations: pattern, first index, count.
    struct Anim {
        const char* pattern;
        int first, count;
    };
    const Anim anims[] = {{"Blue_Jewel%d.png", 1, 10},     {"Green_Jewel%d.png", 1, 10},
                          {"Yellow_Jewel%d.png", 1, 10},   {"BaoZou%d.png", 1, 10},
                          {"HuDun%d.png", 1, 5},           {"WuqiUp%d.png", 1, 5},
                          {"SouJi_N_%05d.png", 0, 24},     {"BaoZha_N__%05d.png", 0, 15},
                          {"HH_%05d.png", 1, 8},           {"SD_%05d.png", 0, 6}};
    SheetCase effect{"res/image/effect", {}};
    for (const Anim& a : anims)
        for (int i = a.first; i < a.first + a.count; ++i) effect.frames.push_back(seq(a.pattern, i));
    cases.push_back(effect);
    return cases;
}

TEST(ResgenOutput, SheetsTheGameNamesHoldTheirFrames) {
    for (const SheetCase& c : requiredSheets()) {
        SCOPED_TRACE(c.sheet);
        LoadedSheet s = checkSheet(c.sheet);
        if (!s.ok) continue;
        for (const std::string& f : c.frames) EXPECT_TRUE(s.frames.count(f)) << "no frame " << f;
    }
}

// Every sheet the generator made, also those only our layouts use, reads back cleanly and
// matches the manifest it wrote.
TEST(ResgenOutput, EverySheetOfTheManifestReadsBack) {
    const std::string text = readAll(kRoot / "resgen_manifest.json");
    auto manifest = nlohmann::json::parse(text, nullptr, false);
    ASSERT_TRUE(manifest.is_object()) << "no manifest in " << kRoot;
    ASSERT_TRUE(manifest["sheets"].is_object());
    EXPECT_GE(manifest["sheets"].size(), 18u);
    for (auto& [sheet, info] : manifest["sheets"].items()) {
        SCOPED_TRACE(sheet);
        LoadedSheet s = checkSheet(sheet);
        if (!s.ok) continue;
        EXPECT_EQ(s.frames.size(), info["frames"].size());
    }
}

TEST(ResgenOutput, StandaloneImagesHaveTheirSizes) {
    struct ImageCase {
        const char* path;
        int w, h;  // 0: any size
    };
    // Digit strips are ten cells in one row, "0" first.
    const ImageCase images[] = {
        {"res/ui/num/run_damage_number.png", 320, 41},
        {"res/ui/num/loading_number.png", 230, 32},
        {"res/ui/num/loading_percent.png", 0, 0},
        {"res/ui/img/big/bg.png", 0, 0},
        {"res/image/bullet.png", 0, 0},
        {"res/image/particle.png", 0, 0},
        {"res/image/effect.png", 0, 0},
        {"res/image/weapon.png", 0, 0},
        {"res/ui/img/run.png", 0, 0},
    };
    for (const ImageCase& c : images) {
        int w = 0, h = 0;
        ASSERT_TRUE(pngSize(resPath(c.path), w, h)) << c.path;
        if (c.w) {
            EXPECT_EQ(w, c.w) << c.path;
            EXPECT_EQ(h, c.h) << c.path;
        }
    }
    // The big backdrop fills a 960 x 640 screen without upscaling.
    int w = 0, h = 0;
    ASSERT_TRUE(pngSize(resPath("res/ui/img/big/bg.png"), w, h));
    EXPECT_GE(w, 960);
    EXPECT_GE(h, 640);
}

TEST(ResgenOutput, EverySoundIsAnOggVorbisFile) {
    const char* names[] = {"bomb",     "boom_l",   "boom_s",  "bullet1",          "bullet2",
                           "laser",    "bgm_menu", "bgm_boss", "levelmax",        "mission_complete",
                           "mission_start", "warning", "strengthen", "select",    "sure",
                           "crystal",  "SD00002"};
    for (const char* n : names) {
        const fs::path p = resPath(std::string("res/sound/") + n + ".ogg");
        const std::string b = readAll(p);
        ASSERT_GT(b.size(), 200u) << p;
        EXPECT_EQ(b.compare(0, 4, "OggS"), 0) << p;
        EXPECT_NE(b.find("\x01vorbis"), std::string::npos) << p << " is not Vorbis";
    }
    // The music loops are far longer than any effect.
    EXPECT_GT(fs::file_size(resPath("res/sound/bgm_menu.ogg")),
              4 * fs::file_size(resPath("res/sound/boom_l.ogg")));
}

// The battle backdrops scroll as copies side by side: each strip's last pixel column must run
// into its first as smoothly as neighbouring columns inside it run into each other, and its
// side columns must not stand out (no seam at the joint).
TEST(ResgenOutput, BackdropStripsTileWithoutASeam) {
    for (int n = 1; n <= 5; ++n) {
        const std::string sheet = seq("res/image/map/%d", n);
        SCOPED_TRACE(sheet);
        auto data = engine::parseSpriteSheet(readAll(resPath(sheet + ".plist")), sheet);
        ASSERT_TRUE(data && data->frames.size() == 1);
        SDL_Surface* loaded = IMG_Load(resPath(sheet + ".png").string().c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(img, nullptr);
        const engine::Rect r = data->frames[0].rect;
        const int x0 = static_cast<int>(r.origin.x), y0 = static_cast<int>(r.origin.y);
        const int w = static_cast<int>(r.size.width), h = static_cast<int>(r.size.height);
        // Mean difference of two columns of the frame, over every row and colour channel.
        auto columnStep = [&](int a, int b) {
            long sum = 0;
            for (int y = y0; y < y0 + h; ++y) {
                const uint8_t* row = static_cast<const uint8_t*>(img->pixels) + y * img->pitch;
                for (int ch = 0; ch < 3; ++ch)
                    sum += std::abs(row[(x0 + a) * 4 + ch] - row[(x0 + b) * 4 + ch]);
            }
            return static_cast<double>(sum) / (3.0 * h);
        };
        // Neighbouring columns away from the sides, and the steps at the joint: inside each
        // side, across it, and across it as shown (the copies overlap by one unit).
        double inside = 0;
        for (int x = 2; x + 3 < w; ++x) inside = std::max(inside, columnStep(x, x + 1));
        const struct {
            const char* what;
            int a, b;
        } joints[] = {{"last to first", w - 1, 0},
                      {"last but one to first", w - 2, 0},
                      {"first to second", 0, 1},
                      {"last but one to last", w - 2, w - 1}};
        for (const auto& j : joints) {
            const double step = columnStep(j.a, j.b);
            EXPECT_LE(step, inside)
                << j.what << " steps by " << step << ", the inside at most by " << inside;
        }
        SDL_FreeSurface(img);
    }
}

}  // namespace
