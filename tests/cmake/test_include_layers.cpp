// The build's check of the layers, run as the build runs it on a folder of a small source tree
// planted here: an include that points up stops it, naming the file and the include.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Outcome of one run of the check: the exit code, which is -1 when popen fails or the process did
// not exit normally, and the standard output and error together.
struct Check {
    int exitCode = 0;
    std::string output;
};

// Runs the check on one folder of the tree at root.
Check checkFolder(const fs::path& root, const std::string& folder)
{
    // Runs cmake in script mode (-P) on the check script, passing the tree root and the folder as
    // -D variables. Each value is wrapped in single quotes for the shell, and 2>&1 folds the error
    // stream into what the pipe reads, so messages on either stream reach the output.
    const std::string command = std::string("'") + ZVK_CMAKE + "' -DROOT='" + root.string() + "' -DFOLDER='" + folder
                                + "' -P '" + ZVK_LAYER_CHECK + "' 2>&1";
    Check check;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {-1, "popen failed"};
    char buffer[4096];
    size_t n = 0;
    // Reads until fread gives 0, at the end of the output or on an error; each chunk is appended
    // by its count, since the buffer is not null-terminated.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        check.output.append(buffer, n);
    // pclose waits for the process and returns its wait status. WEXITSTATUS applies only after a
    // normal exit, so a killed cmake counts as -1, which is nonzero like a failed check.
    const int status = ::pclose(pipe);
    check.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return check;
}

// A source tree of files, each with the lines given, below a fresh folder.
class PlantedTree {
public:
    // The folder name joins the process id with a per-process counter, so successive trees, and
    // trees of test processes running at the same time, never share a folder; e.g. the third tree
    // of pid 4100 is zvk-layers-4100-2.
    explicit PlantedTree(const std::vector<std::pair<std::string, std::string>>& files)
    {
        root_ = fs::temp_directory_path() / ("zvk-layers-" + std::to_string(::getpid()) + "-" + std::to_string(count_++));
        // Clears any leftover folder of the same name, so the tree holds only the files given.
        fs::remove_all(root_);
        for (const auto& [path, text] : files) {
            // Parent folders are made for each file, so a path like platform/data/dataset.h needs
            // no folder listed before it.
            fs::create_directories((root_ / path).parent_path());
            // The temporary stream writes the text and closes at the end of the statement, so the
            // file is complete before the check runs.
            std::ofstream(root_ / path) << text;
        }
    }
    // The tree is removed when the object goes out of scope, after the check on it has returned.
    ~PlantedTree() { fs::remove_all(root_); }
    const fs::path& root() const { return root_; }

private:
    // Shared by every tree in the process; inline lets it be defined inside the class.
    static inline int count_ = 0;
    fs::path root_;
};

// A folder of a planted tree, and what the check says of it.
struct Case {
    // A label for SCOPED_TRACE; folder is the path, relative to the root, that the check runs on;
    // files are relative paths, each with its full text.
    const char* name;
    std::string folder;
    std::vector<std::pair<std::string, std::string>> files;
    std::string named;  // what the message must hold; empty where the check passes
};

// Each case is checked over a tree of its own. An empty named expects exit 0; anything else
// expects a nonzero exit and the named text somewhere in the output. The output is printed on any
// failure.
template <size_t N>
void expectChecked(const Case (&cases)[N])
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tree lives only for this iteration, so the next case starts without these files.
        const PlantedTree tree(c.files);
        const Check check = checkFolder(tree.root(), c.folder);
        if (c.named.empty()) {
            EXPECT_EQ(check.exitCode, 0) << check.output;
        } else {
            EXPECT_NE(check.exitCode, 0) << check.output;
            // Only a substring is required, so other text around the expected line in the output
            // does not matter.
            EXPECT_NE(check.output.find(c.named), std::string::npos) << check.output;
        }
    }
}

}  // namespace

TEST(IncludeLayers, AnIncludeThatPointsUpStopsTheBuildNamingTheFileAndTheInclude)
{
    // Text for a header that only has to exist; it includes nothing.
    const std::string existing = "#pragma once\n";
    // In the case of one family in another, the expected message names only the second include,
    // because the first one, of traction_common, is allowed.
    const Case cases[] = {
        {"a window family's header in the lowest platform library", "platform/files",
         {{"platform/files/start_dir.cpp", "#include \"platform/files/start_dir.h\"\n"
                                           "#include \"hydromech/automatic_names.h\"\n"},
          {"platform/files/start_dir.h", existing}},
         "platform/files/start_dir.cpp: #include \"hydromech/automatic_names.h\" points up"},
        {"a platform library above the one including it", "platform/ui",
         {{"platform/ui/ui_service.h", "#include \"platform/data/db_connection.h\"\n"}},
         "platform/ui/ui_service.h: #include \"platform/data/db_connection.h\" points up"},
        {"one window family in another", "design",
         {{"design/design_window.cpp", "#include \"traction_common/catalogue_window.h\"\n"
                                       "#include \"suspension/suspension_window.h\"\n"}},
         "design/design_window.cpp: #include \"suspension/suspension_window.h\" points up"},
        {"a relative path that leads up", "reports",
         {{"reports/report_contents.h", "#include \"../trolleybus/troll_names.h\"\n"},
          {"trolleybus/troll_names.h", existing}},
         "reports/report_contents.h: #include \"../trolleybus/troll_names.h\" points up"},
        {"angle brackets and spaces after the hash", "platform/data",
         {{"platform/data/dataset.cpp", "#  include <app/application.h>\n"}},
         "platform/data/dataset.cpp: #  include <app/application.h> points up"},
        {"own folder, lower layers, system headers and a header beside the source", "traction_common",
         {{"traction_common/catalogue_window.cpp",
           "#include \"traction_common/catalogue_window.h\"\n#include \"catalogue_parts.h\"\n"
           "#include \"platform/chart/chart.h\"\n#include \"formulas/traction.h\"\n#include <QString>\n"},
          {"traction_common/catalogue_parts.h", existing}},
         ""},
        {"the application includes every family", "app",
         {{"app/application.cpp", "#include \"hydromech/a.h\"\n#include \"design/b.h\"\n#include \"reports/c.h\"\n"}},
         ""},
    };
    expectChecked(cases);
}

TEST(IncludeLayers, AnSqlHeaderOutsideTheDataLibraryStopsTheBuildNamingTheFileAndTheInclude)
{
    // Names the SQLite and Qt SQL types only by forward declaration, with no SQL include, so
    // including this header is expected to pass.
    const std::string sqlFree = "#pragma once\n#include <QString>\nstruct sqlite3;\nclass QSqlDatabase;\n";
    // In the chain case, sql_access.h includes db_connection.h back, so the check has to follow
    // includes through a cycle. The report is made at the include in the checked folder, with the
    // SQL include that arrives through it shown in brackets.
    const Case cases[] = {
        {"SQLite's header in the report writer", "reports",
         {{"reports/report_writer.cpp", "#include \"platform/data/dataset.h\"\n#include <sqlite3.h>\n"},
          {"platform/data/dataset.h", sqlFree}},
         "reports/report_writer.cpp: #include <sqlite3.h> is a header of Qt SQL or SQLite"},
        {"a Qt SQL class header in the shared vehicle code", "traction_common",
         {{"traction_common/engine_tab.cpp", "#include <QString>\n#include <QSqlQuery>\n"}},
         "traction_common/engine_tab.cpp: #include <QSqlQuery> is a header of Qt SQL or SQLite"},
        {"Qt SQL by its module folder, in a header", "app",
         {{"app/main_window.h", "#pragma once\n#include <QtSql/QSqlError>\n"}},
         "app/main_window.h: #include <QtSql/QSqlError> is a header of Qt SQL or SQLite"},
        {"Qt SQL's module header by its file name", "suspension",
         {{"suspension/beam_window.cpp", "# include \"qsqlrecord.h\"\n"}},
         "suspension/beam_window.cpp: # include \"qsqlrecord.h\" is a header of Qt SQL or SQLite"},
        {"a folder below the database library", "platform/files",
         {{"platform/files/database_file.cpp", "#include <sqlite3ext.h>\n"}},
         "platform/files/database_file.cpp: #include <sqlite3ext.h> is a header of Qt SQL or SQLite"},
        {"a header of the database library that brings SQL in through another of its headers", "design",
         {{"design/design_window.cpp", "#include \"platform/data/db_connection.h\"\n"},
          {"platform/data/db_connection.h", "#pragma once\n#include \"sql_access.h\"\n"},
          {"platform/data/sql_access.h", "#pragma once\n#include \"platform/data/db_connection.h\"\n#include <QSqlDatabase>\n"}},
         "design/design_window.cpp: #include \"platform/data/db_connection.h\" brings in Qt SQL or SQLite "
         "(platform/data/sql_access.h: #include <QSqlDatabase>)"},
        {"the database library itself", "platform/data",
         {{"platform/data/dataset.cpp", "#include \"platform/data/sql_access.h\"\n#include <QSqlQuery>\n#include <sqlite3.h>\n"},
          {"platform/data/sql_access.h", "#pragma once\n#include <QSqlDatabase>\n"}},
         ""},
        {"headers of the database library that declare SQL's types without their headers", "hydromech",
         {{"hydromech/converter_tab.cpp", "#include \"platform/data/dataset.h\"\n#include <QSplitter>\n"},
          {"platform/data/dataset.h", sqlFree + "#include \"platform/data/db_connection.h\"\n"},
          {"platform/data/db_connection.h", sqlFree}},
         ""},
    };
    expectChecked(cases);
}
