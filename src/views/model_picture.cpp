#include "views/model_picture.h"

#include "platform/bmp.h"
#include "views/model_drawing.h"

namespace vandrel {

ModelPicture::ModelPicture(TNeuron& model, std::int32_t topMargin)
    : model_(model), topMargin_(topMargin), image_(kWidth, kHeight) {
  image_.Fill(kBlack);
  DrawModelPicture(model_, topMargin, canvas_);
}

void ModelPicture::ShowStep(std::int32_t) {
  UpdateModelPicture(model_, canvas_);
  ++revision_;
}

void ModelPicture::Restart() {
  model_.SpikeFlash = 0;  // a new simulation has no flash under way
  image_.Fill(kBlack);
  DrawModelPicture(model_, topMargin_, canvas_);
  UpdateModelPicture(model_, canvas_);
  ++revision_;
}

void ModelPicture::SaveToDatabase(const std::string& dir) const {
  SaveBmp(image_, dir + "neuron.bmp");
}

}  // namespace vandrel
