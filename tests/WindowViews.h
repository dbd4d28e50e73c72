// The windows' controls as the tests and benchmarks reach them: each member
// is the control of the same object name, found under its window when the
// view is made. A missing name stops the program with that name.
#pragma once

#include <QAction>
#include <QByteArray>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStringList>
#include <QWidget>
#include <array>

#include "forms/Controls.h"
#include "forms/MaskEdit.h"
#include "forms/Picture.h"
#include "listwindow/List.h"
#include "listwindow/ListView.h"
#include "mainwindow/FieldIO.h"
#include "mainwindow/MainForm.h"

// The object of that class and name under root.
template <typename Control>
Control* FindControl(const QObject& root, const QByteArray& name) {
  // The search goes down through all levels and takes the first match, so a name should occur once
  // under root. A control with the right name but another class counts as missing.
  auto* control = root.findChild<Control*>(QString::fromLatin1(name));
  // qFatal does not return, so callers get a pointer that needs no null check.
  if (!control)
    qFatal("%s has no %s named \"%s\"", qPrintable(root.objectName()), Control::staticMetaObject.className(),
           name.constData());
  return control;
}

// The controls belong to their window and the view only points at them: it must not be used once
// the window is destroyed.
struct FrameView {
  explicit FrameView(const QWidget& root);
  ventrolis::TPageControl* PC;
  QWidget *TSSubnet, *TSNetwork, *TSConvert, *TSIPv6, *TSAbout;
  QStatusBar* StatusBar;
  QLabel* StatusPanel;
};

// Except for LB, these pointers have no initial value, so a member added here also needs its
// lookup in the constructor.
struct MaskTabView {
  explicit MaskTabView(const QWidget& root);
  QGroupBox* GBEntrySubnet;
  ventrolis::TLabel *Label1, *Label2, *Label28, *Label3, *Label5, *Label4;
  ventrolis::TMaskEdit *ME1, *ME2, *ME3, *ME4, *MESupernet;
  ventrolis::TRadioButton *RBDefault, *RBClassA, *RBClassB, *RBClassC, *RBSupernet;
  ventrolis::TComboBox *CBSubnet, *CBHost;
  QGroupBox* GBResultSubnet;
  ventrolis::TLabel *Label6, *Label10, *Label7, *Label11, *Label8, *Label9;
  ventrolis::TEdit *EDefaultSC, *ESC, *Emb1, *Emb2, *Emb3, *Emb4, *Emnb, *ESubnet, *EHost;
  QFrame* Bevel1;
  // Thirty-three slots let the index be the bit's number. Slot 0 stands for no bit, so loops run
  // from 1 to 32; LB[24], for example, is the last bit of the third octet.
  std::array<ventrolis::TLabel*, 33> LB{};  // LB[1]..LB[32], bit 1 the most significant
  ventrolis::TLabel *LP1, *LP2, *LP3;
  ventrolis::TButton *BCalculateSubnet, *BListSubnet, *BExplainSubnet, *Button2;
  ventrolis::OctetFields MaskAddressFields() const { return {ME1, ME2, ME3, ME4}; }
  // A plain array, because these are TEdit controls while the entry groups are made of TMaskEdit.
  // Emnb stays outside the four.
  std::array<ventrolis::TEdit*, 4> MaskResultOctets() const { return {Emb1, Emb2, Emb3, Emb4}; }
};

// The address and the mask each have four fields, given as separate groups below; MEIMN and MES2
// belong to neither and are reached by name.
struct SubnetTabView {
  explicit SubnetTabView(const QWidget& root);
  QGroupBox* GBEntryNetwork;
  ventrolis::TLabel *Label12, *Label14, *Label18, *Label27, *Label29;
  ventrolis::TMaskEdit *MEIP1, *MEIP2, *MEIP3, *MEIP4, *MEIM1, *MEIM2, *MEIM3, *MEIM4, *MEIMN, *MES2;
  ventrolis::TRadioButton *RBD2, *RBA2, *RBB2, *RBC2, *RBS2;
  QGroupBox* GBResultNetwork;
  ventrolis::TLabel *Label15, *Label17, *Label21, *Label19, *Label16;
  ventrolis::TEdit *ENA1, *ENA2, *ENA3, *ENA4, *EBA1, *EBA2, *EBA3, *EBA4, *ENS, *ENU, *EHO;
  ventrolis::TButton *BCalculateNetwork, *BListNetwork, *BExplainNetwork, *Button3;
  ventrolis::OctetFields SubnetAddressFields() const { return {MEIP1, MEIP2, MEIP3, MEIP4}; }
  ventrolis::OctetFields SubnetMaskFields() const { return {MEIM1, MEIM2, MEIM3, MEIM4}; }
};

// Four groups of four fields share the type OctetFields, so a helper such as Texts reads decimal
// and binary fields alike. EIPCH and MESMCN are single fields outside the groups.
struct ConvertTabView {
  explicit ConvertTabView(const QWidget& root);
  QGroupBox* GBIPC;
  ventrolis::TLabel *Label22, *Label25, *Label26;
  ventrolis::TMaskEdit *MEIPC1, *MEIPC2, *MEIPC3, *MEIPC4, *EIPCH, *EIPCB1, *EIPCB2, *EIPCB3, *EIPCB4;
  ventrolis::TButton *BCovertIPC1, *BCovertIPC2, *BCovertIPC3;
  QGroupBox* GBSMC;
  ventrolis::TLabel *Label23, *Label24;
  ventrolis::TMaskEdit *MESMC1, *MESMC2, *MESMC3, *MESMC4, *MESMCN, *MEWC1, *MEWC2, *MEWC3, *MEWC4;
  ventrolis::TButton *BConvertSMC1, *BConvertSMC2, *Button4, *Button5;
  ventrolis::OctetFields ConverterAddressFields() const { return {MEIPC1, MEIPC2, MEIPC3, MEIPC4}; }
  ventrolis::OctetFields ConverterMaskFields() const { return {MESMC1, MESMC2, MESMC3, MESMC4}; }
  ventrolis::OctetFields BinaryFields() const { return {EIPCB1, EIPCB2, EIPCB3, EIPCB4}; }
  ventrolis::OctetFields WildcardFields() const { return {MEWC1, MEWC2, MEWC3, MEWC4}; }
};

struct PlanTabView {
  explicit PlanTabView(const QWidget& root);
  ventrolis::TRadioButton *RBPlan4, *RBPlan6;
  ventrolis::TMaskEdit *MEPN1, *MEPN2, *MEPN3, *MEPN4, *MEPNN;
  // Held as a QLineEdit: findChild also accepts classes derived from the one asked for, so the
  // lookup would still work for a subclass.
  QLineEdit* EPN6;
  ventrolis::TLabel* LabelNeeds;
  QCheckBox* CheckNibbles;
  ventrolis::OctetFields PlanNetworkFields() const { return {MEPN1, MEPN2, MEPN3, MEPN4}; }
};

struct Ipv6TabView {
  explicit Ipv6TabView(const QWidget& root);
  QGroupBox* GBIPv6;
  ventrolis::TLabel *LabelAddress6, *LabelExpanded6, *LabelNetwork6, *LabelFirst6, *LabelLast6, *LabelAddresses6,
      *LabelSubnets64, *LabelInterfaceId6, *LabelEmbeddedIpv4, *LabelSpace6, *LabelZone6, *LabelSplit6;
  ventrolis::TTextEntry* EAddress6;
  // These six and the four QPlainTextEdit below are the ten results that Ipv6Results gives as
  // texts. A result added to the tab needs a place there too.
  ventrolis::TEdit *EExpanded6, *ENetwork6, *EFirst6, *ELast6, *ESubnets64, *EEmbeddedIpv4;
  QPlainTextEdit *EAddresses6, *EInterfaceId6, *ESpace6, *EZone6;
  ventrolis::TMaskEdit* MESplit6;
  ventrolis::TButton *BList6, *BExplain6, *Button7;
  // The ten results in the order of their lines, as they read.
  QStringList Ipv6Results() const;
};

struct AboutTabView {
  explicit AboutTabView(const QWidget& root);
  QGroupBox* GroupBox1;
  QFrame* Panel1;
  ventrolis::TImage* Ico;
  ventrolis::TLabel *Copyright, *Version, *Label20, *LabelSite;
  QPlainTextEdit* MemoAbout;
  // Object names differ from tab to tab, as with Button2, Button3 and Button7 on the others,
  // because one window holds them all.
  ventrolis::TButton* Button1;
};

// The main window once its start-up has finished: every tab is built then.
struct MainView : FrameView, MaskTabView, SubnetTabView, ConvertTabView, PlanTabView, Ipv6TabView, AboutTabView {
  // All the tabs' members meet in this one class, so a name used in two of the bases would be
  // ambiguous to whoever writes it through a MainView.
  explicit MainView(ventrolis::TMainForm& form);
  ventrolis::TMainForm* window;
};

// The commands exist twice, once for each menu, as separate actions, so a test must trigger the
// one it means. The digit does not tell the menu: Selectall2 is listed with Tools1, Selectall1
// with PopupMenu1.
struct ListWindowView {
  explicit ListWindowView(ventrolis::TFormList& root);
  ventrolis::TFormList* window;
  ventrolis::TListView* LV;
  ventrolis::TButton *BExit, *BClip;
  QMenu* Tools1;
  QAction *Copyselect, *Selectall2, *Exportlist1, *Findaddress1, *Exitthelist1;
  QMenu* PopupMenu1;
  QAction *Copyselect2, *Selectall1, *Exportlist2, *Findaddress2, *Exitthelist2;
};
