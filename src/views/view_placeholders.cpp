// Placeholder bodies until the views' contents land.
#include "views/model_picture.h"
#include "views/phase_map.h"

namespace vandrel {
void PhaseMap::ShowStep(std::uint16_t, std::uint16_t) {}
void PhaseMap::SaveToDatabase(const std::string&) const {}
void ModelPicture::ShowStep(std::int32_t) {}
void ModelPicture::SaveToDatabase(const std::string&) const {}
}  // namespace vandrel
