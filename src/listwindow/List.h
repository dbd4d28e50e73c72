// The subnet list window: every subnet of a calculator's kept result, one row
// each, made from a few prepared bit texts when a row is painted or visited.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>

#include "Controls.h"
#include "ListView.h"
#include "UnitGlobal.h"

// The most rows that select-all selects and copy copies.
inline constexpr int ListRowLimit = 10000;

class TFormList : public QMainWindow {
  Q_OBJECT
 public:
  explicit TFormList(QWidget* parent = nullptr);
  ~TFormList() override;

  TListView* LV;
  TButton* BExit;
  TButton* BClip;
  QMenu* Tools1;
  QAction *Copyselect, *Selectall2, *Exitthelist1;
  QMenu* PopupMenu1;
  QAction *Copyselect2, *Selectall1, *Exitthelist2;

  ipaddr ClassNetwork;
  std::string NetworkPrefix;
  std::int32_t SubnetBitCount = 0;
  std::uint32_t RowCount = 0;
  bool HasHostRange = false;
  std::string HostZeros, HostOnes, FirstHostTail, LastHostTail;

  void ShowSubnetList(const ipaddr& address, const ipaddr& mask, int row);
  // "#", subnet address, host range, broadcast address of row i (from 0).
  QStringList LVData(int i) const;
  void SelectAllRows();
  void CopySelectedRows();
  // The three address columns of the selected rows among the first
  // ListRowLimit, tab-separated, each line ended by CR LF.
  QString SelectedRowsText() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
};

extern TFormList* FormList;
