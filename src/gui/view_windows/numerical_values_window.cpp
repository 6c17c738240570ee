#include "gui/view_windows/numerical_values_window.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QResizeEvent>
#include <QPalette>
#include <array>
#include <numeric>
#include <string>
#include <vector>
#include <QTableView>

#include "gui/language.h"
#include "gui/text_fit.h"
#include "gui/window_places.h"
#include "views/numerical_table.h"

namespace vandrel {

// The core table as a Qt model. Row 0 and column 0 are the grid's fixed
// (title) cells and are drawn like headers.
class NumericalGridModel : public QAbstractTableModel {
 public:
  NumericalGridModel(const NumericalTable& table, QObject* parent)
      : QAbstractTableModel(parent), table_(&table) {
    Take();
  }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() || !table_ ? 0 : rows_;
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() || !table_ ? 0 : columns_;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!table_ || !index.isValid()) return {};
    // The table may have grown or shrunk since the grid last followed it.
    if (index.column() >= table_->ColumnCount() || index.row() >= table_->RowCount()) return {};
    const bool fixed = index.row() == 0 || index.column() == 0;
    switch (role) {
      case Qt::DisplayRole: {
        // The numbers in the windows' language; numerical.txt keeps the
        // full stop.
        QString text = QString::fromStdString(table_->Cell(index.column(), index.row()));
        if (!fixed && ScreenDecimalSeparator() != '.')
          text.replace(QLatin1Char('.'), QLatin1Char(ScreenDecimalSeparator()));
        return text;
      }
      case Qt::BackgroundRole:
        if (fixed) return QApplication::palette().button();
        return {};
      case Qt::TextAlignmentRole:
        // The fields are padded to their widths: aligned right, a field
        // wider than its cell loses its leading blanks first.
        return int(Qt::AlignRight | Qt::AlignVCenter);
      default:
        return {};
    }
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
  }

  // Follows the table: a new size resets the model, new values only
  // announce the cells whose text changed (each row's changed stretch), so
  // that the grid repaints those alone.
  void Refresh() {
    if (!table_ || table_->Revision() == revision_) return;
    if (table_->RowCount() != rows_ || table_->ColumnCount() != columns_) {
      beginResetModel();
      Take();
      endResetModel();
      return;
    }
    revision_ = table_->Revision();
    for (int r = 0; r < rows_; ++r) {
      int first = -1, last = -1;
      for (int c = 0; c < columns_; ++c) {
        std::string& shown = shown_[static_cast<std::size_t>(r * columns_ + c)];
        const std::string& now = table_->Cell(c, r);
        if (shown == now) continue;
        shown = now;
        if (first < 0) first = c;
        last = c;
      }
      if (first >= 0) emit dataChanged(index(r, first), index(r, last), {Qt::DisplayRole});
    }
  }
  void Detach() {
    beginResetModel();
    table_ = nullptr;
    endResetModel();
  }

 private:
  void Take() {
    rows_ = table_->RowCount();
    columns_ = table_->ColumnCount();
    revision_ = table_->Revision();
    shown_.assign(static_cast<std::size_t>(rows_ * columns_), std::string());
    for (int r = 0; r < rows_; ++r)
      for (int c = 0; c < columns_; ++c) shown_[static_cast<std::size_t>(r * columns_ + c)] = table_->Cell(c, r);
  }

  const NumericalTable* table_;
  int rows_ = 0;
  int columns_ = 0;
  std::uint64_t revision_ = 0;
  std::vector<std::string> shown_;  // the texts the grid was last told of, row by row
};

NumericalValuesWindow::NumericalValuesWindow(Simulation& sim, QWidget* parent)
    : ViewWindow(sim, ViewKind::Numerical, parent) {
  setObjectName(QStringLiteral("numericalViewer"));
  setWindowTitle(tr("Numerical values"));
  auto* client = new QWidget(this);
  setCentralWidget(client);

  bevel1_ = new QFrame(client);
  bevel1_->setObjectName(QStringLiteral("Bevel1"));
  bevel1_->setFrameStyle(QFrame::Box | QFrame::Sunken);
  bevel1_->setGeometry(8, 8, 281, 401);

  grid_ = new QTableView(client);
  grid_->setObjectName(QStringLiteral("grid"));
  grid_->setGeometry(16, 16, 265, 385);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setDefaultSectionSize(64);
  grid_->verticalHeader()->setDefaultSectionSize(24);
  grid_->verticalHeader()->setMinimumSectionSize(1);
  grid_->setShowGrid(true);
  grid_->setTextElideMode(Qt::ElideNone);
  grid_->setWordWrap(false);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  grid_->setFocusPolicy(Qt::NoFocus);

  model_ = new NumericalGridModel(*sim.OpenView(ViewKind::Numerical).Numerical(), this);
  grid_->setModel(model_);
  setMinimumSize(160, 160);
  OpenAt(QPoint(290, 66));
}

void NumericalValuesWindow::SizeAsWindow() {
  resize(307, 454);
  FitOnScreen(*this);
}

void NumericalValuesWindow::resizeEvent(QResizeEvent* event) {
  ViewWindow::resizeEvent(event);
  const QSize client = centralWidget()->size();
  bevel1_->resize(std::max(client.width() - 26, 40), std::max(client.height() - 53, 40));
  grid_->resize(bevel1_->width() - 16, bevel1_->height() - 16);
}

void NumericalValuesWindow::showEvent(QShowEvent* event) {
  ViewWindow::showEvent(event);
  ShowState();
}

void NumericalValuesWindow::Detach() { model_->Detach(); }

void NumericalValuesWindow::ShowState() {
  if (!Bound()) return;
  model_->Refresh();
  if (!fieldsFitted_ && model_->columnCount({}) == static_cast<int>(kNumericalFieldMaxChars.size()))
    FitColumnsToFields();
}

void NumericalValuesWindow::FitColumnsToFields() {
  // A field is right-aligned in its cell; in a cell narrower than the field
  // the leading digits would vanish and a memory volume read ten times too
  // small. Each column is made as wide as the longest text its field can
  // have, in the largest font with which all four fit the grid.
  constexpr int kPadding = 6;
  const int room = grid_->viewport()->width();
  auto widths = [](const QFontMetrics& fm) {
    std::array<int, kNumericalFieldMaxChars.size()> w{};
    for (std::size_t c = 0; c < w.size(); ++c)
      w[c] = fm.horizontalAdvance(QString(kNumericalFieldMaxChars[c], QLatin1Char('0'))) + kPadding;
    return w;
  };
  const QFont font = LargestFittingFont(grid_->font(), SmallestReadablePixelSize(), [&](const QFontMetrics& fm) {
    const auto w = widths(fm);
    return std::accumulate(w.begin(), w.end(), 0) <= room;
  });
  grid_->setFont(font);
  const auto w = widths(QFontMetrics(font));
  for (std::size_t c = 0; c < w.size(); ++c) grid_->setColumnWidth(static_cast<int>(c), w[c]);
  // Not below the desktop's smallest type: where even that is too wide,
  // the grid, its bevel and the window grow instead.
  const int deficit = std::accumulate(w.begin(), w.end(), 0) - room;
  if (deficit > 0) resize(width() + deficit, height());
  fieldsFitted_ = true;
}

}  // namespace vandrel
