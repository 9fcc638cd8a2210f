/*
 * Changes to a built model's items go through four setters, which ignore a value already held,
 * store a new one and call the observer. SetChecked then runs the item's click rule, which may
 * tick or untick other boxes and so start further rules; the no-change exit ends such chains.
 * LinkFlag decides whether the CORV and CIM boxes and their hidden mirrors pull each other along.
 * Loading, layout and presets use the same setters, so their order counts: a later rule can
 * overwrite a box set earlier.
 */
#include "mainwin/check_sel_model.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "mainwin/kankyo_ini.h"

namespace varnel::mainwin {

using I = CheckSelItem;

namespace {

// One row of the starting state. There is no enabled column because the constructor enables every
// item.
struct Design {
  I item;
  const char* caption;
  bool checked;
  bool visible;
};

// The boxes' states as designed, before the creation handler runs.
constexpr Design kDesign[] = {
    {I::CBoxONLINE, "オンライン電子納品の成果品をチェック", true, true},
    {I::CBoxCORV, "Corvata対象工事の成果品をチェック", true, true},
    {I::CBoxCIM, "BIMCIM活用工事の成果品をチェック", true, true},
    {I::CBoxC10, "電子成果品", true, true},
    {I::CBoxC11, "完成図面フォルダ(DRAWINGF)", true, true},
    {I::CBoxC12, "台帳フォルダ(REGISTER)", true, true},
    {I::CBoxC13, "地質データフォルダ(BORING)", true, true},
    {I::CBoxC14, "その他フォルダ(OTHRS)", true, true},
    {I::CBoxC20, "工事帳票", false, true},
    {I::CBoxC21, "施工計画書フォルダ(PLAN)", false, true},
    {I::CBoxC22, "打合せ簿フォルダ(MEET)", false, true},
    {I::CBoxC23, "その他フォルダ(OTHRS)", false, true},
    {I::CBoxC30, "工事写真", false, true},
    {I::CBoxC31, "工事写真フォルダ(PHOTO)", false, true},
    {I::CBoxC40, "発注図", false, true},
    {I::CBoxC41, "発注図面フォルダ(DRAWINGS)", false, true},
    {I::CBoxD7, "台帳フォルダ(REGISTER)", true, true},
    {I::CBoxD2, "報告書フォルダ(REPORT)", true, true},
    {I::CBoxD8, "公開用成果品フォルダ(OPENREP)", true, true},
    {I::CBoxD3, "図面フォルダ(DRAWING)", true, true},
    {I::CBoxD4, "写真フォルダ(PHOTO)", true, true},
    {I::CBoxD6, "地質データフォルダ(BORING)", true, true},
    {I::CBoxD5, "測量データフォルダ(SURVEY)", true, true},
    {I::CBoxCI, "Corvataフォルダ(CORV) ※", true, true},
    {I::CBOXCI2, "BIMCIMフォルダ（CORV/BIMCIM）※", true, true},
    {I::CBoxDI, "Corvataフォルダ(CORV) ※", true, true},
    {I::CBoxDI2, "BIMCIMフォルダ(CORV/BIMCIM) ※", true, true},
    {I::CBoxC50, "クレスタ庁直轄事業の工事の成果品をチェック", false, false},
    {I::CBoxBeforeH3003, "", false, false},
    {I::LblCORV, "※Corvataフォルダは、必須のフォルダ・    ファイルの有無をチェックします。", false, true},
    {I::Label3, "※BIMCIMフォルダ(CIMフォルダ)は、必須の    フォルダ・ファイルの有無をチェックします", false, true},
    {I::Label1, "土木設計業務等関連", false, true},
    {I::Label2, "工事完成図書関連", false, true},
    {I::LabelBeforeH3003, "平成30年3月以前に契約を締結したクレスタ庁直轄事業の工事成果をチェック", false, false},
    {I::PanelSelC, "", false, false},
    {I::PanelSelD, "", false, false},
};

constexpr std::array<I, 8> kDirectWorksGroup = {I::CBoxC20, I::CBoxC21, I::CBoxC22, I::CBoxC23,
                                                I::CBoxC30, I::CBoxC31, I::CBoxC40, I::CBoxC41};

// The nine C boxes that stand for a single folder. The group heads are left out: C30 and C40
// follow C31 and C41 by rule, while C10 and C20 keep their own state.
constexpr std::array<I, 9> kCFolderBoxes = {I::CBoxC11, I::CBoxC12, I::CBoxC13, I::CBoxC14, I::CBoxC21,
                                            I::CBoxC22, I::CBoxC23, I::CBoxC31, I::CBoxC41};

struct KeyBox {
  const char* key;
  I box;
};

// Sets LinkFlag for a scope and restores the given value afterwards.
class LinkFlagScope {
 public:
  // The closing value is given by the caller rather than remembered, so a scope can also leave the
  // flag on where it was off before.
  LinkFlagScope(CheckSelModel& model, bool during, bool after) : model_(model), after_(after) {
    model_.SetLinkFlag(during);
  }
  ~LinkFlagScope() { model_.SetLinkFlag(after_); }
  // A copy would set the flag a second time when it is destroyed.
  LinkFlagScope(const LinkFlagScope&) = delete;
  LinkFlagScope& operator=(const LinkFlagScope&) = delete;

 private:
  CheckSelModel& model_;
  bool after_;
};

// Stops at the first failed write; the keys written before it stay in the file.
bool WriteBoxes(const std::filesystem::path& ini, std::string_view section, const CheckSelModel& model,
                std::initializer_list<KeyBox> keys) {
  for (const KeyBox& kb : keys) {
    if (!WriteIni(ini, section, kb.key, model.Checked(kb.box) ? "1" : "0")) return false;
  }
  return true;
}

// Any nonzero number counts as ticked, so "1" and "2" both tick; a missing key or a text such as
// "abc" reads as 0 and unticks.
bool ReadBox(const std::filesystem::path& ini, std::string_view section, const char* key) {
  return ReadIniIntOrZero(ini, section, key) != 0;
}

}  // namespace

const std::array<CheckSelItem, 8>& DirectWorksGroupBoxes() { return kDirectWorksGroup; }

CheckSelModel::CheckSelModel() {
  for (const Design& d : kDesign) {
    ItemState& s = Mut(d.item);
    s.caption = d.caption;
    // Written straight into the state, not through SetChecked, so that no click rule runs while
    // the other items are still unset.
    s.checked = d.checked;
    s.visible = d.visible;
    s.enabled = true;
  }
  // C50 starts unticked, so this ticks C20 to C23, which the table has unticked, and leaves C30 to
  // C41 unticked.
  SetDesignedState();
}

void CheckSelModel::Notify(CheckSelItem item) {
  if (observer_) observer_(item);
}

void CheckSelModel::SetChecked(CheckSelItem item, bool checked) {
  ItemState& s = Mut(item);
  // Besides saving work, this exit ends mutual rules: ticking C30 ticks C31, whose rule then finds
  // both boxes ticked and stops.
  if (s.checked == checked) return;
  s.checked = checked;
  // The observer hears of this box before the boxes its rule changes, and may see them in their
  // old state.
  Notify(item);
  RunClickRule(item);
}

void CheckSelModel::SetEnabled(CheckSelItem item, bool enabled) {
  ItemState& s = Mut(item);
  if (s.enabled == enabled) return;
  s.enabled = enabled;
  Notify(item);
}

void CheckSelModel::SetVisible(CheckSelItem item, bool visible) {
  ItemState& s = Mut(item);
  if (s.visible == visible) return;
  s.visible = visible;
  Notify(item);
}

void CheckSelModel::SetCaption(CheckSelItem item, std::string caption) {
  ItemState& s = Mut(item);
  if (s.caption == caption) return;
  s.caption = std::move(caption);
  Notify(item);
}

void CheckSelModel::RunClickRule(CheckSelItem item) {
  const bool on = Checked(item);
  auto setAll = [this](std::initializer_list<I> boxes, bool value) {
    for (I b : boxes) SetChecked(b, value);
  };
  switch (item) {
    case I::CBoxCORV:
      if (!linkFlag_) return;
      {
        // With the flag off, the mirrors' own rules return at once. Otherwise ticking CBoxCI here
        // would run its rule and clear the CIM boxes. The scope can restore true because this
        // point is reached with the flag on.
        LinkFlagScope scope(*this, false, true);
        setAll({I::CBoxCI, I::CBoxDI}, on);
      }
      return;
    case I::CBoxCIM:
      if (!linkFlag_) return;
      {
        LinkFlagScope scope(*this, false, true);
        setAll({I::CBOXCI2, I::CBoxDI2}, on);
      }
      return;
    case I::CBoxCI:
    case I::CBoxDI:
      if (!linkFlag_) return;
      {
        LinkFlagScope scope(*this, false, true);
        // Ticking a CORV mirror selects CORV alone and drops the CIM choice; unticking it clears
        // both choices.
        if (on) {
          SetChecked(I::CBoxCORV, true);
          setAll({I::CBoxCIM, I::CBOXCI2, I::CBoxDI2}, false);
        } else {
          setAll({I::CBoxCORV, I::CBoxCIM, I::CBOXCI2, I::CBoxDI2}, false);
        }
      }
      return;
    case I::CBOXCI2:
    case I::CBoxDI2:
      if (!linkFlag_) return;
      {
        LinkFlagScope scope(*this, false, true);
        const I other = item == I::CBOXCI2 ? I::CBoxDI2 : I::CBOXCI2;
        // Ticking a CIM mirror unticks CBoxCORV yet ticks its mirrors CBoxCI and CBoxDI along with
        // the CIM boxes; unticking clears all of them.
        if (on) {
          SetChecked(I::CBoxCORV, false);
          setAll({I::CBoxCIM, I::CBoxCI, I::CBoxDI, other}, true);
        } else {
          setAll({I::CBoxCORV, I::CBoxCIM, I::CBoxCI, I::CBoxDI, other}, false);
        }
      }
      return;
    case I::CBoxBeforeH3003: {
      // Unlike the rules above, this one runs whatever LinkFlag is, and leaves the flag on
      // afterwards.
      LinkFlagScope scope(*this, false, true);
      SetChecked(I::CBoxC50, !on);
      for (I b : kDirectWorksGroup) SetEnabled(b, !on);
      // Ticking CBoxBeforeH3003 thus disables and unticks the eight group boxes and unticks C50;
      // unticking it enables and ticks them all.
      for (I b : kDirectWorksGroup) SetChecked(b, !on);
      return;
    }
    case I::CBoxC10:
      // The link runs one way: the folder boxes of this group and of group 20 have no rule, so
      // changing one leaves its head as it is.
      setAll({I::CBoxC11, I::CBoxC12, I::CBoxC13, I::CBoxC14}, on);
      return;
    case I::CBoxC20:
      setAll({I::CBoxC21, I::CBoxC22, I::CBoxC23}, on);
      return;
    case I::CBoxC30:
    case I::CBoxC31:
      // This group has a single folder, so head and folder follow each other in both directions.
      // The box that was clicked already holds the value and is skipped.
      setAll({I::CBoxC30, I::CBoxC31}, on);
      return;
    case I::CBoxC40:
    case I::CBoxC41:
      setAll({I::CBoxC40, I::CBoxC41}, on);
      return;
    default:
      return;  // CBoxC50, CBoxONLINE and the folder boxes have no rule
  }
}

void CheckSelModel::SetChecksByDirectWorks(CheckSelItem box) {
  const bool direct = Checked(box);
  // When the given box is ticked, C20 to C23 keep their ticks; C30 to C41 take over its state in
  // either case.
  if (!direct) {
    for (I b : {I::CBoxC20, I::CBoxC21, I::CBoxC22, I::CBoxC23}) SetChecked(b, true);
  }
  for (I b : {I::CBoxC30, I::CBoxC31, I::CBoxC40, I::CBoxC41}) SetChecked(b, direct);
}

void CheckSelModel::SetEnabledByDirectWorks(CheckSelItem box) {
  const bool direct = Checked(box);
  for (I b : kDirectWorksGroup) SetEnabled(b, !direct);
}

void CheckSelModel::SetDesignedState() {
  SetChecksByDirectWorks(I::CBoxC50);
  SetEnabledByDirectWorks(I::CBoxC50);
}

void CheckSelModel::LayOutForKind(char kind) {
  for (I item : {I::CBoxC50, I::PanelSelC, I::PanelSelD, I::LabelBeforeH3003, I::CBoxBeforeH3003}) {
    SetVisible(item, false);
  }
  // Must come before the folder boxes are set: if the box was ticked, its rule enables and ticks
  // the group boxes, as the layout below expects.
  SetChecked(I::CBoxBeforeH3003, false);
  // Any kind other than 'C' gets the D layout.
  if (kind == 'C') {
    SetVisible(I::Label2, true);
    SetVisible(I::Label1, false);
    SetCaption(I::CBoxCIM, CimCaption('C'));
    SetEnabled(I::CBoxC12, true);
    for (I b : {I::CBoxC10, I::CBoxC11, I::CBoxC12, I::CBoxC13, I::CBoxC14, I::CBoxC20, I::CBoxC21, I::CBoxC22,
                I::CBoxC23, I::CBoxC30, I::CBoxC31, I::CBoxC40, I::CBoxC41}) {
      // The folders are ticked one by one although the heads' rules would do it, because a head
      // that is already ticked runs no rule: with C10 ticked and C12 unticked, ticking C10 changes
      // nothing.
      SetChecked(b, true);
    }
  } else {
    SetVisible(I::Label1, true);
    SetVisible(I::Label2, false);
    SetCaption(I::CBoxCIM, CimCaption('D'));
    for (I b : {I::CBoxD7, I::CBoxD2, I::CBoxD8, I::CBoxD3, I::CBoxD4, I::CBoxD6, I::CBoxD5}) SetChecked(b, true);
  }
}

bool CheckSelModel::LoadCheckSel(const std::filesystem::path& ini) {
  // An unreadable file leaves every box as it was. An absent one passes, and the boxes read below
  // are then unticked.
  if (!IsIniReadable(ini)) return false;
  const char* s = "CHECKSEL";
  const bool before = linkFlag_;
  // Keeps the CORV rule from running during the load and gives the caller's flag back at the end,
  // also when it was off.
  LinkFlagScope scope(*this, false, before);
  const bool corv = ReadBox(ini, s, "CORV");
  SetChecked(I::CBoxCORV, corv);
  // With the link off, the mirrors do not follow CBoxCORV and must be set by hand.
  SetChecked(I::CBoxCI, corv);
  SetChecked(I::CBoxDI, corv);
  // OTH feeds both C14 and C23 in this section. C30 and C40 have no key and follow C31 and C41
  // through their rules.
  for (KeyBox kb : {KeyBox{"DRWF", I::CBoxC11}, KeyBox{"REG", I::CBoxC12}, KeyBox{"BOR", I::CBoxC13},
                    KeyBox{"OTH", I::CBoxC14}, KeyBox{"PLAN", I::CBoxC21}, KeyBox{"MEET", I::CBoxC22},
                    KeyBox{"OTH", I::CBoxC23}, KeyBox{"PHOT", I::CBoxC31}, KeyBox{"DRWS", I::CBoxC41}}) {
    SetChecked(kb.box, ReadBox(ini, s, kb.key));
  }
  return true;
}

bool CheckSelModel::LoadAutoCheckSel(const std::filesystem::path& ini) {
  if (!IsIniReadable(ini)) return false;
  // The rules of C31 and C41 bring the heads C30 and C40 along, so two keys settle four boxes.
  SetChecked(I::CBoxC31, ReadBox(ini, "CHECKAUTOSEL", "PHOT"));
  SetChecked(I::CBoxC41, ReadBox(ini, "CHECKAUTOSEL", "DRWS"));
  return true;
}

bool CheckSelModel::LoadCheckSelSaveC(const std::filesystem::path& ini) {
  if (!IsIniReadable(ini)) return false;
  const char* s = "CHECKSELSAVE_C";
  for (KeyBox kb : {KeyBox{"DRWF", I::CBoxC11}, KeyBox{"REG", I::CBoxC12}, KeyBox{"BOR", I::CBoxC13},
                    KeyBox{"OTH", I::CBoxC14}, KeyBox{"PLAN", I::CBoxC21}, KeyBox{"MEET", I::CBoxC22},
                    KeyBox{"OTH2", I::CBoxC23}, KeyBox{"PHOT", I::CBoxC31}, KeyBox{"DRWS", I::CBoxC41}}) {
    SetChecked(kb.box, ReadBox(ini, s, kb.key));
  }
  const bool corv = ReadBox(ini, s, "CORV");
  SetChecked(I::CBoxCORV, corv);
  // LinkFlag is left as the caller set it. When it is off the CORV rule does nothing and this line
  // sets the mirror.
  SetChecked(I::CBoxCI, corv);
  // Read after CORV because, with the link on, a change of CBoxCI clears the CIM boxes; the stored
  // value must have the last word.
  const bool cim = ReadBox(ini, s, "CIM");
  SetChecked(I::CBoxCIM, cim);
  SetChecked(I::CBOXCI2, cim);
  // A change here overrides the group boxes read above: with PLAN=1 and BEFOREH3003=1, C21 is
  // ticked first, then unticked and disabled by this box's rule.
  SetChecked(I::CBoxBeforeH3003, ReadBox(ini, s, "BEFOREH3003"));
  SetChecked(I::CBoxONLINE, ReadBox(ini, s, "ONLINE"));
  return true;
}

bool CheckSelModel::LoadCheckSelSaveD(const std::filesystem::path& ini) {
  if (!IsIniReadable(ini)) return false;
  const char* s = "CHECKSELSAVE_D";
  // The D folder boxes have no click rules, so their order is free.
  for (KeyBox kb : {KeyBox{"REG", I::CBoxD7}, KeyBox{"REP", I::CBoxD2}, KeyBox{"OPREP", I::CBoxD8},
                    KeyBox{"DRW", I::CBoxD3}, KeyBox{"PHOT", I::CBoxD4}, KeyBox{"BOR", I::CBoxD6},
                    KeyBox{"SUR", I::CBoxD5}}) {
    SetChecked(kb.box, ReadBox(ini, s, kb.key));
  }
  const bool corv = ReadBox(ini, s, "CORV");
  SetChecked(I::CBoxCORV, corv);
  SetChecked(I::CBoxDI, corv);
  const bool cim = ReadBox(ini, s, "CIM");
  SetChecked(I::CBoxCIM, cim);
  SetChecked(I::CBoxDI2, cim);
  SetChecked(I::CBoxONLINE, ReadBox(ini, s, "ONLINE"));
  return true;
}

bool CheckSelModel::SaveCheckSelSaveC(const std::filesystem::path& ini) const {
  // Keys and boxes must match LoadCheckSelSaveC, or a saved choice would return in another box.
  // The mirrors are not stored, since loading derives them from CORV and CIM.
  return WriteBoxes(ini, "CHECKSELSAVE_C", *this,
                    {{"DRWF", I::CBoxC11}, {"REG", I::CBoxC12}, {"BOR", I::CBoxC13}, {"OTH", I::CBoxC14},
                     {"PLAN", I::CBoxC21}, {"MEET", I::CBoxC22}, {"OTH2", I::CBoxC23}, {"PHOT", I::CBoxC31},
                     {"DRWS", I::CBoxC41}, {"CORV", I::CBoxCORV}, {"CIM", I::CBoxCIM},
                     {"BEFOREH3003", I::CBoxBeforeH3003}, {"ONLINE", I::CBoxONLINE}});
}

bool CheckSelModel::SaveCheckSelSaveD(const std::filesystem::path& ini) const {
  return WriteBoxes(ini, "CHECKSELSAVE_D", *this,
                    {{"REG", I::CBoxD7}, {"REP", I::CBoxD2}, {"OPREP", I::CBoxD8}, {"DRW", I::CBoxD3},
                     {"PHOT", I::CBoxD4}, {"BOR", I::CBoxD6}, {"SUR", I::CBoxD5}, {"CORV", I::CBoxCORV},
                     {"CIM", I::CBoxCIM}, {"ONLINE", I::CBoxONLINE}});
}

void CheckSelModel::EnableCFolderBoxes() {
  // Enabling runs no click rule, so the ticks stay as they are and the heads C20, C30 and C40 are
  // not enabled along with their folders.
  for (I b : kCFolderBoxes) SetEnabled(b, true);
}

void CheckSelModel::SetRegistPresetC() {
  // Ticks every folder except C12, which is unticked even if it was ticked before. C30 and C40 end
  // up ticked through their folders' rules; C10 and C20 stay as they were.
  for (I b : kCFolderBoxes) SetChecked(b, b != I::CBoxC12);
}

}  // namespace varnel::mainwin
