/*
 * Binds the controls of the main and list windows to struct members by name. FIND makes one word
 * into a member initializer: the member's type gives the class to look for, its spelling the
 * object name. The lookups run once, at construction, so the controls must exist by then, and the
 * pointers serve only while the window keeps those controls. MainView gathers the views of the
 * frame and the tabs by running their constructors on the same form.
 */
#include "WindowViews.h"

#include <type_traits>

using namespace ventrolis;

// The member and the object name are one word, so that they cannot differ.
#define FIND(member) member(FindControl<std::remove_pointer_t<decltype(member)>>(root, #member))

// FIND(PC) becomes PC(FindControl<TPageControl>(root, "PC")), the star of the member's type being
// removed. The macro uses the name root, so a constructor that calls it must name its parameter
// so.
FrameView::FrameView(const QWidget& root)
    : FIND(PC), FIND(TSSubnet), FIND(TSNetwork), FIND(TSConvert), FIND(TSAbout), FIND(StatusBar), FIND(StatusPanel) {}

// Members are initialized in the order of their declaration, whatever the order here. Each lookup
// depends on root alone, so the order decides only which missing control is reported first.
MaskTabView::MaskTabView(const QWidget& root)
    : FIND(GBEntrySubnet),
      FIND(Label1),
      FIND(Label2),
      FIND(Label28),
      FIND(Label3),
      FIND(Label5),
      FIND(Label4),
      FIND(ME1),
      FIND(ME2),
      FIND(ME3),
      FIND(ME4),
      FIND(MESupernet),
      FIND(RBDefault),
      FIND(RBClassA),
      FIND(RBClassB),
      FIND(RBClassC),
      FIND(RBSupernet),
      FIND(CBSubnet),
      FIND(CBHost),
      FIND(GBResultSubnet),
      FIND(Label6),
      FIND(Label10),
      FIND(Label7),
      FIND(Label11),
      FIND(Label8),
      FIND(Label9),
      FIND(EDefaultSC),
      FIND(ESC),
      FIND(Emb1),
      FIND(Emb2),
      FIND(Emb3),
      FIND(Emb4),
      FIND(Emnb),
      FIND(ESubnet),
      FIND(EHost),
      FIND(Bevel1),
      FIND(LP1),
      FIND(LP2),
      FIND(LP3),
      FIND(BCalculateSubnet),
      FIND(BListSubnet),
      FIND(BExplainSubnet),
      FIND(Button2) {
  // The names are built from the index, "LB1" for n = 1 up to "LB32" for n = 32. Starting at 1
  // leaves LB[0] null.
  for (std::size_t n = 1; n < LB.size(); ++n) LB[n] = FindControl<TLabel>(root, "LB" + QByteArray::number(n));
}

// A control added to the struct needs its FIND here too: a pointer left out stays uninitialized,
// and no lookup reports it.
SubnetTabView::SubnetTabView(const QWidget& root)
    : FIND(GBEntryNetwork),
      FIND(Label12),
      FIND(Label14),
      FIND(Label18),
      FIND(Label27),
      FIND(Label29),
      FIND(MEIP1),
      FIND(MEIP2),
      FIND(MEIP3),
      FIND(MEIP4),
      FIND(MEIM1),
      FIND(MEIM2),
      FIND(MEIM3),
      FIND(MEIM4),
      FIND(MEIMN),
      FIND(MES2),
      FIND(RBD2),
      FIND(RBA2),
      FIND(RBB2),
      FIND(RBC2),
      FIND(RBS2),
      FIND(GBResultNetwork),
      FIND(Label15),
      FIND(Label17),
      FIND(Label21),
      FIND(Label19),
      FIND(Label16),
      FIND(ENA1),
      FIND(ENA2),
      FIND(ENA3),
      FIND(ENA4),
      FIND(EBA1),
      FIND(EBA2),
      FIND(EBA3),
      FIND(EBA4),
      FIND(ENS),
      FIND(ENU),
      FIND(EHO),
      FIND(BCalculateNetwork),
      FIND(BListNetwork),
      FIND(BExplainNetwork),
      FIND(Button3) {}

// The spelling BCovertIPC has to match the object names in the window; changed here alone, it
// would make the lookup fail and end the program.
ConvertTabView::ConvertTabView(const QWidget& root)
    : FIND(GBIPC),
      FIND(Label22),
      FIND(Label25),
      FIND(Label26),
      FIND(MEIPC1),
      FIND(MEIPC2),
      FIND(MEIPC3),
      FIND(MEIPC4),
      FIND(EIPCH),
      FIND(EIPCB1),
      FIND(EIPCB2),
      FIND(EIPCB3),
      FIND(EIPCB4),
      FIND(BCovertIPC1),
      FIND(BCovertIPC2),
      FIND(BCovertIPC3),
      FIND(GBSMC),
      FIND(Label23),
      FIND(Label24),
      FIND(MESMC1),
      FIND(MESMC2),
      FIND(MESMC3),
      FIND(MESMC4),
      FIND(MESMCN),
      FIND(MEWC1),
      FIND(MEWC2),
      FIND(MEWC3),
      FIND(MEWC4),
      FIND(BConvertSMC1),
      FIND(BConvertSMC2),
      FIND(Button4),
      FIND(Button5) {}

PlanTabView::PlanTabView(const QWidget& root) : FIND(MEPN1), FIND(MEPN2), FIND(MEPN3), FIND(MEPN4), FIND(MEPNN) {}

AboutTabView::AboutTabView(const QWidget& root)
    : FIND(GroupBox1),
      FIND(Panel1),
      FIND(Ico),
      FIND(Copyright),
      FIND(Version),
      FIND(Label20),
      FIND(LabelSite),
      FIND(MemoAbout),
      FIND(Button1) {}

// Each base searches the whole form, not just its tab, so object names must differ between tabs:
// Button1 to Button5 are spread over four views, no number used twice.
MainView::MainView(TMainForm& form)
    : FrameView(form),
      MaskTabView(form),
      SubnetTabView(form),
      ConvertTabView(form),
      PlanTabView(form),
      AboutTabView(form),
      window(&form) {}

// FindControl takes any QObject as root and searches for any QObject class, so menus and actions
// are found the same way as widgets.
ListWindowView::ListWindowView(TFormList& root)
    : window(&root),
      FIND(LV),
      FIND(BExit),
      FIND(BClip),
      FIND(Tools1),
      FIND(Copyselect),
      FIND(Selectall2),
      FIND(Exportlist1),
      FIND(Findaddress1),
      FIND(Exitthelist1),
      FIND(PopupMenu1),
      FIND(Copyselect2),
      FIND(Selectall1),
      FIND(Exportlist2),
      FIND(Findaddress2),
      FIND(Exitthelist2) {}

#undef FIND
