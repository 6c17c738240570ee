// "Vandrel help": a short how-to, shown from Help > "How to ...". Exists for
// the whole program; closing it only hides it.
#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace vandrel {

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);
  static const char* const kText;

 protected:
  // The place and size are remembered as the window is hidden (closing
  // only hides it).
  void hideEvent(QHideEvent* event) override;

 private:
  QPlainTextEdit* memo_;
};

}  // namespace vandrel
