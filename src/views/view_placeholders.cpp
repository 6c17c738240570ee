// Placeholder bodies until the views' contents land.
#include "views/linear_chart.h"
#include "views/model_picture.h"
#include "views/phase_map.h"

namespace vandrel {
void LinearChart::ShowStep(std::int32_t) {}
void LinearChart::ResetChart() {}
void LinearChart::SaveToDatabase(const std::string&) const {}
void PhaseMap::ShowStep(std::uint16_t, std::uint16_t) {}
void PhaseMap::SaveToDatabase(const std::string&) const {}
void ModelPicture::ShowStep(std::int32_t) {}
void ModelPicture::SaveToDatabase(const std::string&) const {}
}  // namespace vandrel
