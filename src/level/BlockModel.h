#pragma once
// Block models: the game's art, authored as layers of character rows (format in content/README.md).
// A model is a list of coloured cubes in build order, so a structure can be raised one block per step.

#include <filesystem>
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

struct Block {
    glm::ivec3 cell;     // x: column in the row, y: layer (0 = bottom), z: row in the layer (0 = front)
    glm::vec3 position;  // cube centre in model space: centred on x/z, bottom face at y = 0
    glm::vec4 color;     // RGBA, 0..1
};

struct BlockModel {
    std::string name;
    float blockSize = 1.0f;
    std::vector<Block> blocks;  // in build order: bottom layer first, then by the model's build-order rule
};

// Parses one model, or a file object holding several under "models". Valid models are appended to
// `out`; on any error returns false and appends messages "<file>: <json pointer>: <problem>".
bool ParseBlockModels(const nlohmann::json& doc, const std::string& file, std::vector<BlockModel>& out,
                      std::vector<std::string>& errors);

// Reads and parses one .json model file.
bool LoadBlockModelFile(const std::filesystem::path& file, std::vector<BlockModel>& out,
                        std::vector<std::string>& errors);

// Loads every .json file under `folder` (recursively, in path order) and reports model names
// defined twice, naming both files.
bool LoadBlockModelFolder(const std::filesystem::path& folder, std::vector<BlockModel>& out,
                          std::vector<std::string>& errors);

// "#rrggbb" or "#rrggbbaa" (case-insensitive) to RGBA 0..1; false for anything else.
bool ParseHexColor(std::string_view text, glm::vec4& out);
