// The texts that the layers below the windows hold (the views' names, the
// cell parameters' explanations and units) as the windows show them: in the
// language of the program, through Qt's translations. The layers below keep
// their English texts, which files, vandrel-batch and Python use.
#pragma once

#include <QString>

#include "model/cell_parameters.h"
#include "views/view_kind.h"

namespace vandrel {

// The view's name as the View menu lists it ("Linear chart").
QString ViewTitle(const ViewKindInfo& info);

// A plain name of the parameter ("Firing threshold" for Treshold); the key
// itself where it has none.
QString ParameterPlainName(const ParameterInfo& p);
// The parameter's one-line explanation.
QString ParameterExplanation(const ParameterInfo& p);
// The parameter's unit ("mV", "steps", "px", or empty).
QString ParameterUnit(const ParameterInfo& p);

// A message of the layers below (a caption, an error's text) as the windows
// show it: translated where it is one of their fixed texts ("Saved to
// database"); a message that names files or numbers is shown as it is.
QString CoreMessage(const std::string& text);

// A colour key's band ("-75 to -70 mV", "1.8 to 1.9") in the windows'
// language, its numbers with the screen's decimal separator.
QString LegendText(const std::string& text);

// The linear chart's caption of a page ("steps 451–900, 225.5–450.5 ms",
// "page 2 of 3", "no steps yet"), written by the views with a full stop, in
// the windows' language with the screen's decimal separator.
QString PageCaptionText(const std::string& text);

}  // namespace vandrel
