/*
 * Switches an edit on or off and recolours its background to match.
 */
#include "mainwin/forms/form_util.h"

#include <QPalette>
#include <QStyle>
#include <QWidget>

namespace varnel::mainwin::forms {

void SetEditEnabled(QWidget* edit, bool enabled) {
  edit->setEnabled(enabled);
  QPalette palette = edit->palette();
  // The enabled colour comes from the style's palette, because the edit's own may still hold the
  // silver of an earlier call. All three colour groups are set, so focus doesn't alter it.
  const QColor base = enabled ? edit->style()->standardPalette().color(QPalette::Active, QPalette::Base)
                              : QColor(0xC0, 0xC0, 0xC0);
  palette.setColor(QPalette::Disabled, QPalette::Base, base);
  palette.setColor(QPalette::Active, QPalette::Base, base);
  palette.setColor(QPalette::Inactive, QPalette::Base, base);
  edit->setPalette(palette);
}

}  // namespace varnel::mainwin::forms
