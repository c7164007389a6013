/*
 * Runs the layer check on the real source tree, then tests the checker on small trees and texts
 * with known faults. The fixture plants a tree that obeys the real table, and its main test adds
 * one wrong file at a time and compares the whole report line. The expected texts therefore depend
 * on the layer names and arrows in LayerTable as well as on the wording in Violations.
 */
#include "layers/IncludeLayers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "layers/LayerTable.h"

namespace layers {
namespace {

namespace fs = std::filesystem;

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += line + "\n";
    }
    return out;
}

// The failure message lists every broken rule, one to a line, so a single run shows them all.
TEST(IncludeLayersTest, TheCodeKeepsToTheLayerTable) {
    const std::vector<std::string> broken = IncludeLayers::Violations(SourceTree(), LayerTable());
    EXPECT_TRUE(broken.empty()) << Joined(broken);
}

// A small tree in a temporary folder, with the real table, for the checker itself.
class PlantedTree : public ::testing::Test {
  protected:
    PlantedTree() {
        // The folder carries the name of the running test, so different tests of this fixture do
        // not share one. Clearing it first removes what an aborted run left behind.
        root = fs::temp_directory_path() /
               ("stockpot-layers-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        // The planted includes all point downward: game/chain to game/data to store to engine.
        // Local.h and Args.h are found beside the file that includes them, not under an include
        // root.
        Write("src/engine/core/App.h", "#pragma once\n#include <vector>\n");
        Write("src/store/Store.h", "#pragma once\n#include \"engine/core/App.h\"\n");
        Write("src/game/data/Record.h", "#pragma once\n#include \"store/Store.h\"\n");
        Write("src/game/chain/Station.h",
              "#pragma once\n#include \"game/data/Record.h\"\n#include \"Local.h\"\n");
        Write("src/game/chain/Local.h", "#pragma once\n");
        Write("apps/tool/main.cpp", "#include \"game/chain/Station.h\"\n#include \"Args.h\"\n");
        Write("apps/tool/Args.h", "#pragma once\n");
    }
    ~PlantedTree() override { fs::remove_all(root); }

    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before Check reads it. A file already there is overwritten.
        std::ofstream(root / path) << text;
    }
    std::vector<std::string> Check() const {
        // The server folder is listed although the constructor plants none; it is passed over
        // until a case writes into it.
        return IncludeLayers::Violations({root, {"src", "apps", "server"}, {"src", "server"}}, LayerTable());
    }

    fs::path root;
};

TEST_F(PlantedTree, ADownwardTreePassesAndEachWrongIncludeIsNamed) {
    ASSERT_TRUE(Check().empty()) << Joined(Check());

    struct Case {
        const char* name;
        const char* file;
        const char* text;
        const char* report;
    };
    const std::vector<Case> cases = {
        {"up inside the game", "src/game/data/Wrong.h", "#include \"game/chain/Station.h\"\n",
         "src/game/data/Wrong.h: includes \"game/chain/Station.h\": game/data may not use game/chain"},
        {"the engine reaching the game", "src/engine/core/Wrong.cpp", "  #  include \"game/data/Record.h\"\n",
         "src/engine/core/Wrong.cpp: includes \"game/data/Record.h\": engine may not use game/data"},
        {"sideways into the shell", "src/game/data/Shell.h", "#include \"shell/Portico.h\"\n",
         "src/game/data/Shell.h: includes \"shell/Portico.h\": game/data may not use shell"},
        {"a header the build makes, in a higher layer", "src/engine/core/Made.h",
         "#include \"game/data/Generated.h\"\n",
         "src/engine/core/Made.h: includes \"game/data/Generated.h\": engine may not use game/data"},
        {"a folder of no layer", "src/game/misc/Thing.h", "#pragma once\n",
         "src/game/misc/Thing.h: in a folder of no layer"},
        {"the server reaching the client", "server/Handler.cpp", "#include \"store/Store.h\"\n",
         "server/Handler.cpp: includes \"store/Store.h\": server may not use store"},
    };
    // Portico.h is a real file, so the sideways case is resolved on disk, while Generated.h never
    // exists and is judged by its path. It includes only store, which shell may use, and so adds
    // no report of its own.
    Write("src/shell/Portico.h", "#pragma once\n#include \"store/Store.h\"\n");
    for (const Case& c : cases) {
        Write(c.file, c.text);
        const std::vector<std::string> broken = Check();
        // This must stop the test on a mismatch, because front() below needs at least one element.
        ASSERT_EQ(broken.size(), 1u) << c.name << "\n" << Joined(broken);
        EXPECT_EQ(broken.front(), c.report) << c.name;
        // Each wrong file goes before the next is written; otherwise its report would be counted
        // again in the following case.
        fs::remove(root / c.file);
    }
    EXPECT_TRUE(Check().empty()) << Joined(Check());

    // A header the build makes, named by its own layer's path or by a bare name, is that layer's.
    Write("src/game/chain/Made.cpp", "#include \"game/chain/Generated.h\"\n#include \"version.h\"\n");
    EXPECT_TRUE(Check().empty()) << Joined(Check());
}

TEST_F(PlantedTree, SystemHeadersAndCommentedLinesAreNotIncludes) {
    // The last line has tabs around the directive and no newline at its end, so it also covers the
    // blank skipping and the end of the text.
    EXPECT_EQ(IncludeLayers::Includes("#include <game/chain/Station.h>\n"
                                      "// #include \"game/chain/Station.h\"\n"
                                      "#include \"a/b.h\"  // why\n"
                                      "#pragma once\n"
                                      "\t#include\t\"c.h\""),
              (std::vector<std::string>{"a/b.h", "c.h"}));
}

// Nothing is scanned, so the folder need not exist and only the pass over the table can report.
// The name engin is one letter short of the known layer.
TEST(IncludeLayersTableTest, ATableThatNamesAnUnknownLayerIsReported) {
    const IncludeLayers::Layer table[] = {{"engine", "src/engine", {}}, {"game", "src/game", {"engin"}}};
    const std::vector<std::string> broken =
        IncludeLayers::Violations({fs::temp_directory_path() / "stockpot-layers-none", {}, {}}, table);
    ASSERT_EQ(broken.size(), 1u) << Joined(broken);
    EXPECT_EQ(broken.front(), "the table: game uses engin, which is no layer");
}

}  // namespace
}  // namespace layers
