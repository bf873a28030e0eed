/*
 * Turns JSON documents into checked block models. For each model the palette is read before the
 * layers, the layer characters become blocks, and the blocks are then sorted into build order and
 * given positions around the pivot. Problems are gathered in one shared error list instead of
 * stopping at the first, and a model is kept only if parsing it added no message. Folder loading
 * runs the same path file by file and adds a check for names repeated across files.
 */
#include "level/BlockModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace {

using nlohmann::json;
using Palette = std::map<char, glm::vec4>;

// Collects "<file>: <json pointer>: <problem>" messages for one file.
struct Reporter {
    const std::string& file;
    std::vector<std::string>& errors;
    // Set by the first report and not cleared again, so it speaks for the whole document.
    // ParseModel compares error counts instead, because it must judge one model alone.
    bool failed = false;

    void operator()(const std::string& path, const std::string& problem) {
        errors.push_back(file + ": " + (path.empty() ? "/" : path) + ": " + problem);
        failed = true;
    }
};

// Key "a/b" under "/palette" gives "/palette/a~1b". The tilde is escaped as well, so a key that
// really holds "~1" becomes "~01" and can't be taken for an escaped slash.
std::string Child(const std::string& path, std::string_view key) {
    std::string out = path + "/";
    for (char c : key) {  // JSON pointer escapes, so palette keys like "/" stay readable
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string Child(const std::string& path, size_t index) { return path + "/" + std::to_string(index); }

// Rows are walked byte by byte, so a non-ASCII character reaches this as single bytes that would
// be broken text if printed alone. They are written in hex: 0xc3 splits into 12 and 3 and gives
// "byte 0xc3".
std::string Quote(char c) {
    if (c >= 0x20 && c < 0x7f) return std::string("'") + c + "'";
    static const char* digits = "0123456789abcdef";
    // Plain char may be signed; without the cast a byte above 0x7f could shift to a negative index
    // into the digits.
    const auto byte = static_cast<unsigned char>(c);
    return std::string("byte 0x") + digits[byte >> 4] + digits[byte & 15];
}

bool IsEmptyCell(char c) { return c == '.' || c == ' '; }

// Catches misspelled optional keys, which would otherwise leave the default in force without a
// word. The node must already be known to be an object, as both callers check.
void RejectUnknownKeys(const json& node, const std::string& path, std::initializer_list<std::string_view> known,
                       Reporter& report) {
    for (const auto& [key, value] : node.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) report(Child(path, key), "unknown key");
    }
}

// Adds to the palette it is given: a key already there is overwritten and the others stay, which
// is how a model overrides part of the file's palette. A bad entry is reported and skipped, so the
// rest are still checked.
void ReadPalette(const json& node, const std::string& path, Palette& palette, Reporter& report) {
    if (!node.is_object()) {
        report(path, "palette must be an object of one-character keys to \"#rrggbb\" colours");
        return;
    }
    for (const auto& [key, value] : node.items()) {
        const std::string keyPath = Child(path, key);
        // Strings are UTF-8, so a key such as "é" has size 2 and already fails the length test.
        if (key.size() != 1 || static_cast<unsigned char>(key[0]) < 0x21 || static_cast<unsigned char>(key[0]) > 0x7e) {
            report(keyPath, "palette key must be one printable ASCII character");
            continue;
        }
        if (IsEmptyCell(key[0])) {
            report(keyPath, "'.' and ' ' mean an empty cell and cannot be palette characters");
            continue;
        }
        glm::vec4 color;
        if (!value.is_string() || !ParseHexColor(value.get<std::string>(), color)) {
            report(keyPath, "bad colour " + value.dump() + ", expected \"#rrggbb\" or \"#rrggbbaa\"");
            continue;
        }
        palette[key[0]] = color;
    }
}

// On a bad value blockSize keeps what the caller put there. The finite test matters for documents
// built in code, which can hold NaN or infinity though JSON text has no way to write them.
void ReadBlockSize(const json& node, const std::string& path, float& blockSize, Reporter& report) {
    if (!node.is_number() || !std::isfinite(node.get<double>()) || node.get<double>() <= 0.0) {
        report(path, "blockSize must be a number above 0, got " + node.dump());
        return;
    }
    blockSize = node.get<float>();
}

enum class BuildOrder { Rows, Columns, CentreOut };

// Names must match exactly, including case. A value that isn't a string falls through to the same
// message as an unknown name, and the order stays unchanged.
void ReadBuildOrder(const json& node, const std::string& path, BuildOrder& order, Reporter& report) {
    static const std::array<std::pair<std::string_view, BuildOrder>, 3> names{
        {{"rows", BuildOrder::Rows}, {"columns", BuildOrder::Columns}, {"centreOut", BuildOrder::CentreOut}}};
    if (node.is_string()) {
        for (const auto& [name, value] : names) {
            if (node.get<std::string>() == name) {
                order = value;
                return;
            }
        }
    }
    report(path, "buildOrder must be \"rows\", \"columns\" or \"centreOut\", got " + node.dump());
}

// The result tells the caller whether a pivot was given, since (0, 0, 0) is a valid pivot and
// can't stand for "none". The element types are checked first because get<float>() throws on a
// non-number.
bool ReadPivot(const json& node, const std::string& path, glm::vec3& pivot, Reporter& report) {
    if (!node.is_array() || node.size() != 3 ||
        !std::all_of(node.begin(), node.end(), [](const json& v) { return v.is_number(); })) {
        report(path, "pivot must be an array of 3 numbers (cells from the grid's corner), got " + node.dump());
        return false;
    }
    pivot = {node[0].get<float>(), node[1].get<float>(), node[2].get<float>()};
    return true;
}

// Reads the layers into blocks in authored order: layer, then row, then column.
void ReadLayers(const json& node, const std::string& path, const Palette& palette, std::vector<Block>& blocks,
                Reporter& report) {
    if (!node.is_array() || node.empty()) {
        report(path, "layers must be a non-empty array of layers (bottom first)");
        return;
    }
    // Zero means not known yet. The first usable layer fixes the row count and the first non-empty
    // row fixes the width, and both then hold for the whole model.
    size_t rowsPerLayer = 0;
    size_t width = 0;
    for (size_t y = 0; y < node.size(); ++y) {
        const json& layer = node[y];
        const std::string layerPath = Child(path, y);
        if (!layer.is_array() || layer.empty()) {
            report(layerPath, "a layer must be a non-empty array of row strings");
            continue;
        }
        if (rowsPerLayer == 0)
            rowsPerLayer = layer.size();
        else if (layer.size() != rowsPerLayer) {
            // Reading goes on after a size mismatch, so bad characters in the same layer are
            // reported in the same run. The blocks gathered here are not used, because the report
            // makes ParseModel fail.
            report(layerPath, "ragged layer: " + std::to_string(layer.size()) + " rows, expected " +
                                  std::to_string(rowsPerLayer) + " like the first layer");
        }
        for (size_t z = 0; z < layer.size(); ++z) {
            const std::string rowPath = Child(layerPath, z);
            if (!layer[z].is_string()) {
                report(rowPath, "a row must be a string, got " + layer[z].dump());
                continue;
            }
            const std::string& row = layer[z].get_ref<const std::string&>();
            if (row.empty()) {
                report(rowPath, "empty row; write '.' for an empty cell");
                continue;
            }
            if (width == 0)
                width = row.size();
            else if (row.size() != width) {
                report(rowPath, "ragged layer: row has " + std::to_string(row.size()) + " cells, expected " +
                                    std::to_string(width) + " like the first row");
            }
            // Limits the reports to one per unknown character and row: in "a?b?" only the '?' at
            // column 1 is named.
            std::set<char> unknown;
            for (size_t x = 0; x < row.size(); ++x) {
                const char c = row[x];
                if (IsEmptyCell(c)) continue;
                const auto found = palette.find(c);
                if (found == palette.end()) {
                    if (unknown.insert(c).second) {
                        report(rowPath, "unknown palette character " + Quote(c) + " at column " + std::to_string(x));
                    }
                    continue;
                }
                // The position is a placeholder; ParseModel fills it in once the pivot is known,
                // which may depend on all the blocks.
                blocks.push_back({glm::ivec3(int(x), int(y), int(z)), glm::vec3(0.0f), found->second});
            }
        }
    }
}

// Centre of the occupied cells on x/z and their lowest layer, in cell units.
glm::vec3 DefaultPivot(const std::vector<Block>& blocks) {
    // Needs at least one block; ParseModel turns empty models away before calling.
    glm::ivec3 lo = blocks.front().cell;
    glm::ivec3 hi = lo;
    for (const Block& b : blocks) {
        lo = glm::min(lo, b.cell);
        hi = glm::max(hi, b.cell);
    }
    // A cell n spans n to n + 1, hence the + 1: columns 0 to 3 give (0 + 3 + 1) * 0.5 = 2, the
    // middle of four cells. Taking lo.y puts the underside of the lowest block at height 0, even
    // when the layers below it are empty.
    return {(lo.x + hi.x + 1) * 0.5f, float(lo.y), (lo.z + hi.z + 1) * 0.5f};
}

// The layer is the first sort key under each order, so a structure grows from the bottom up and
// the order only decides within a layer. With centreOut, a row of three cells and a pivot at its
// middle (x = 1.5) has squared distances 1, 0, 1, so the columns are built 1, 0, 2.
void OrderBlocks(std::vector<Block>& blocks, BuildOrder order, const glm::vec3& pivot) {
    const auto spread = [&](const Block& b) {
        // Measured from the cell's centre, not its corner. The squared distance is enough, as it
        // is only compared.
        const float dx = b.cell.x + 0.5f - pivot.x;
        const float dz = b.cell.z + 0.5f - pivot.z;
        return dx * dx + dz * dz;
    };
    // Blocks arrive in rows order; a stable sort keeps it as the tie-break.
    std::stable_sort(blocks.begin(), blocks.end(), [&](const Block& a, const Block& b) {
        if (a.cell.y != b.cell.y) return a.cell.y < b.cell.y;
        switch (order) {
            case BuildOrder::Rows:
                return false;
            case BuildOrder::Columns:
                return a.cell.x < b.cell.x;
            case BuildOrder::CentreOut:
                return spread(a) < spread(b);
        }
        return false;
    });
}

// File-wide values that each model copies before applying its own, so one model's overrides don't
// reach the next.
struct FileDefaults {
    Palette palette;
    float blockSize = 1.0f;
};

// Reads every part even after an error, to report as much as possible in one run. The model may be
// partly filled on failure; ParseModels still uses its name to find duplicates.
bool ParseModel(const json& node, const std::string& path, const FileDefaults& defaults, BlockModel& model,
                Reporter& report) {
    if (!node.is_object()) {
        report(path, "a model must be an object");
        return false;
    }
    // The list may already hold messages from earlier models or files, so only growth beyond this
    // size counts against this model.
    const size_t errorsBefore = report.errors.size();
    RejectUnknownKeys(node, path, {"name", "blockSize", "pivot", "buildOrder", "palette", "layers"}, report);

    const auto name = node.find("name");
    if (name == node.end() || !name->is_string() || name->get<std::string>().empty()) {
        report(Child(path, "name"), "every model needs a non-empty \"name\" string");
    } else {
        model.name = name->get<std::string>();
    }

    model.blockSize = defaults.blockSize;
    if (const auto it = node.find("blockSize"); it != node.end())
        ReadBlockSize(*it, Child(path, "blockSize"), model.blockSize, report);

    BuildOrder order = BuildOrder::Rows;
    if (const auto it = node.find("buildOrder"); it != node.end())
        ReadBuildOrder(*it, Child(path, "buildOrder"), order, report);

    // Must be complete before the layers are read, since each character is looked up in it at
    // once.
    Palette palette = defaults.palette;
    if (const auto it = node.find("palette"); it != node.end())
        ReadPalette(*it, Child(path, "palette"), palette, report);

    const auto layers = node.find("layers");
    if (layers == node.end()) {
        report(Child(path, "layers"), "missing \"layers\"");
    } else {
        ReadLayers(*layers, Child(path, "layers"), palette, model.blocks, report);
    }

    glm::vec3 pivot(0.0f);
    bool hasPivot = false;
    if (const auto it = node.find("pivot"); it != node.end())
        hasPivot = ReadPivot(*it, Child(path, "pivot"), pivot, report);

    // Comes before the empty check, so a model with missing or broken layers isn't also reported
    // as having no blocks.
    if (report.errors.size() != errorsBefore) return false;
    if (model.blocks.empty()) {
        report(Child(path, "layers"), "empty model: no blocks");
        return false;
    }
    // Settled before sorting, because centreOut measures from the pivot.
    if (!hasPivot) pivot = DefaultPivot(model.blocks);
    OrderBlocks(model.blocks, order, pivot);
    // Adding 0.5 moves from the cell's corner to its centre. A single block at cell (0, 0, 0) with
    // size 2 has default pivot (0.5, 0, 0.5), so it lands at (0, 1, 0) with its underside at 0.
    for (Block& b : model.blocks) b.position = (glm::vec3(b.cell) + 0.5f - pivot) * model.blockSize;
    return true;
}

// Parses a document and records, for each model appended, the JSON pointer it came from.
bool ParseModels(const json& doc, const std::string& file, std::vector<BlockModel>& out,
                 std::vector<std::string>& sources, std::vector<std::string>& errors) {
    Reporter report{file, errors};
    if (!doc.is_object()) {
        report("", "expected a model object or an object with \"models\"");
        return false;
    }
    // Without "models" the document itself is the one model. It is parsed with an empty path, so
    // its pointers read "/name" and not "//name".
    if (!doc.contains("models")) {
        BlockModel model;
        if (ParseModel(doc, "", {}, model, report)) {
            out.push_back(std::move(model));
            sources.push_back("/");
        }
        return !report.failed;
    }

    RejectUnknownKeys(doc, "", {"models", "palette", "blockSize"}, report);
    FileDefaults defaults;
    // Read before the models, which start from these values. A bad default makes the call return
    // false, but models that parse without errors are still appended.
    if (const auto it = doc.find("palette"); it != doc.end()) ReadPalette(*it, "/palette", defaults.palette, report);
    if (const auto it = doc.find("blockSize"); it != doc.end())
        ReadBlockSize(*it, "/blockSize", defaults.blockSize, report);

    const json& models = doc["models"];
    if (!models.is_array() || models.empty()) {
        report("/models", "\"models\" must be a non-empty array of models");
        return false;
    }
    std::map<std::string, std::string> seen;  // name -> pointer of its first definition
    for (size_t i = 0; i < models.size(); ++i) {
        const std::string path = Child("/models", i);
        BlockModel model;
        const bool ok = ParseModel(models[i], path, defaults, model, report);
        // An empty name was already reported by ParseModel and must not enter the map, or two
        // nameless models would count as duplicates. A named model is recorded even if it failed,
        // so a later one with the same name is still reported.
        if (!model.name.empty()) {
            const auto [first, inserted] = seen.emplace(model.name, path);
            if (!inserted) {
                report(Child(path, "name"), "model '" + model.name + "' is already defined at " + first->second);
                continue;
            }
        }
        if (ok) {
            // Both lists grow together here, so a caller that passes them in empty can match a
            // model to its pointer by index.
            out.push_back(std::move(model));
            sources.push_back(path);
        }
    }
    return !report.failed;
}

bool LoadFile(const std::filesystem::path& file, std::vector<BlockModel>& out, std::vector<std::string>& sources,
              std::vector<std::string>& errors) {
    std::ifstream in(file);
    if (!in) {
        errors.push_back(file.string() + ": /: cannot open file");
        return false;
    }
    json doc;
    try {
        doc = json::parse(in);
    } catch (const json::parse_error& e) {
        errors.push_back(file.string() + ": /: invalid JSON: " + e.what());
        return false;
    }
    return ParseModels(doc, file.string(), out, sources, errors);
}

// Gives 0 to 15, or -1 for a character that isn't a hex digit; ParseHexColor relies on the
// negative value to refuse the text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool ParseHexColor(std::string_view text, glm::vec4& out) {
    // The exact length keeps the digit pairs read below in range, and the colour passed in is
    // untouched on failure.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 1, so the six-digit form comes out opaque.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; 1 + 2 * i < text.size(); ++i) {
        const int hi = HexDigit(text[1 + 2 * i]);
        const int lo = HexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        // "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        channels[i] = float(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool ParseBlockModels(const nlohmann::json& doc, const std::string& file, std::vector<BlockModel>& out,
                      std::vector<std::string>& errors) {
    std::vector<std::string> sources;
    return ParseModels(doc, file, out, sources, errors);
}

bool LoadBlockModelFile(const std::filesystem::path& file, std::vector<BlockModel>& out,
                        std::vector<std::string>& errors) {
    std::vector<std::string> sources;
    return LoadFile(file, out, sources, errors);
}

bool LoadBlockModelFolder(const std::filesystem::path& folder, std::vector<BlockModel>& out,
                          std::vector<std::string>& errors) {
    std::error_code ec;
    // With an error code passed, a path that can't be examined ends up in the error list instead
    // of throwing.
    if (!std::filesystem::is_directory(folder, ec)) {
        errors.push_back(folder.string() + ": /: not a folder");
        return false;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
        // The comparison is exact, so a file ending in ".JSON" is passed over.
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    if (ec) {
        errors.push_back(folder.string() + ": /: cannot list folder: " + ec.message());
        return false;
    }
    // Directory iteration has no promised order; sorting fixes the order of the output and which
    // of two equal names counts as the first.
    std::sort(files.begin(), files.end());

    bool ok = true;
    std::map<std::string, std::string> definedIn;  // model name -> file
    for (const auto& file : files) {
        // Fresh lists for each file keep sources[i] paired with models[i].
        std::vector<BlockModel> models;
        std::vector<std::string> sources;
        // LoadFile stands on the left so that it still runs once ok is false; the other way round,
        // the first bad file would stop later ones from loading.
        ok = LoadFile(file, models, sources, errors) && ok;
        for (size_t i = 0; i < models.size(); ++i) {
            const auto [first, inserted] = definedIn.emplace(models[i].name, file.string());
            if (!inserted) {
                // "/" marks a model at the document root and is turned back into an empty path, or
                // the pointer would read "//name".
                errors.push_back(file.string() + ": " + Child(sources[i] == "/" ? "" : sources[i], "name") +
                                 ": model '" + models[i].name + "' is already defined in " + first->second);
                ok = false;
                continue;
            }
            // Only the first model of a name gets this far; later ones are reported and dropped.
            out.push_back(std::move(models[i]));
        }
    }
    return ok;
}
