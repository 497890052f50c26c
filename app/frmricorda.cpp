// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frmricorda.h"

#include "assets/pictures.h"
#include "forms.h"
#include "platform/placement/desktop.h"
#include "platform/runtime/text.h"
#include "platform/widgets/accessibility.h"
#include "platform/widgets/accesskey.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/picture.h"
#include "platform/widgets/tag.h"
#include "platform/widgets/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using platform::pxRect;

namespace app {

namespace {

QPushButton *makeButton(QWidget *parent, const QString &name, QRect geometry, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    platform::clickOnEveryAccessKey(*button);
    platform::keepButtonTextWhole(*button);
    return button;
}

platform::Picture *makeWhiteBox(QWidget *parent, const QString &name, QRect geometry)
{
    auto *box = new platform::Picture(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setAutoFillBackground(true);
    platform::setBackColour(*box, platform::white);
    box->setFocusPolicy(Qt::TabFocus); // a tab stop that shows no focus mark
    return box;
}

// Text labels on the white panel, placed relative to its inner area.
QLabel *makePanelLabel(platform::Picture *panel, const QString &name, QRect geometry,
                       const QString &text)
{
    auto *label = new QLabel(text, panel);
    label->setObjectName(name);
    label->setGeometry(geometry.translated(panel->contentsRect().topLeft()));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setAutoFillBackground(true);
    platform::setBackColour(*label, platform::white);
    // The scheme's text colour, unless it would vanish into the white (a dark scheme's is light).
    platform::keepTextReadable(*label, platform::plainColour(platform::white), 4.5);
    return label;
}

} // namespace

FrmRicorda::FrmRicorda(platform::Desktop &desktop, QWidget *parent)
    // A dialog to the window system, which makes it transient for the program as a whole (a
    // tiling manager floats it at its place), yet of the normal type (see
    // Desktop::floatAtItsPlace). A QDialog, shown modeless, for the default button that follows
    // the focus.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_placement(*this, desktop)
{
    setObjectName(u"frmRicorda"_s);
    platform::setAccessibleWindow(*this, platform::WindowRole::dialog);
    setWindowTitle(u"Suggerimento del giorno"_s);
    setWindowIcon(assets::compiledIcon(u"fumetto.ico"));
    desktop.keepOffTaskbar(*this);

    cmdOK = makeButton(this, u"cmdOK"_s, pxRect(4080, 120, 1215, 375), u"OK"_s);

    Picture1 = makeWhiteBox(this, u"Picture1"_s, pxRect(120, 120, 3735, 2715));
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setLineWidth(1);
    lblTipText = makePanelLabel(Picture1, u"lblTipText"_s, pxRect(240, 840, 3255, 1635),
                                u"...la mamma ricorda che devi morire..."_s);
    platform::setDesignFont(*lblTipText, u"Lucida Handwriting", 12, true, true);
    Label1 = makePanelLabel(Picture1, u"Label1"_s, pxRect(600, 120, 3015, 375),
                            u"Non tutti sanno che..."_s);
    platform::setDesignFont(*Label1, u"Times New Roman", 15.75, true, true);

    cmdNextTip = makeButton(this, u"cmdNextTip"_s, pxRect(4080, 600, 1215, 375), u"&Successivo"_s);
    // Enter presses the next button while it has the focus, as it has after a click (a dialog's
    // buttons are auto-default); OK otherwise.
    cmdOK->setDefault(true);
    // Greyed after the last tip; a scheme whose greyed text is the face's colour would hide it.
    platform::keepGreyedTextVisible(*cmdNextTip, 1.5);

    Picture2 = makeWhiteBox(this, u"Picture2"_s, pxRect(240, 240, 495, 555));
    Picture2->setPicture(assets::compiledPicture(u"lampadina.bmp"));
    // Both picture boxes are tab stops, so a screen reader says what they are: the panel by its
    // heading, and the labels in it, and the bulb by what it shows.
    Picture1->setAccessibleName(Label1->text());
    Picture2->setAccessibleName(u"Lampadina"_s);
    describeTip();

    setTabOrder(cmdOK, Picture1);
    setTabOrder(Picture1, cmdNextTip);
    setTabOrder(cmdNextTip, Picture2);
    cmdOK->setFocus();

    connect(cmdNextTip, &QPushButton::clicked, this, &FrmRicorda::cmdNextTip_Click);
    connect(cmdOK, &QPushButton::clicked, this, &FrmRicorda::cmdOK_Click);

    // The client area opens at its design place, counted from the screen's corner.
    m_placement.placeClient(
        pxRect(1305, 810, 5415, 3015).translated(desktop.screenGeometry().topLeft()));

    Form_Load();
}

void FrmRicorda::Form_Load()
{
    platform::setTag(*lblTipText, platform::plainText(0));
}

void FrmRicorda::cmdNextTip_Click()
{
    const QString counter = platform::tag(*lblTipText);
    if (counter == u"0") {
        lblTipText->setText(u"...e il papà ricorda che devi morire..."_s);
    } else if (counter == u"1") {
        lblTipText->setText(u"...e il nonno ricorda che devi morire..."_s);
    } else if (counter == u"2") {
        lblTipText->setText(u"...e tua moglie ricorda che devi morire..."_s);
    } else if (counter == u"3") {
        lblTipText->setText(u"...e i figli, gli zii, la suocera, il gatto..."_s);
    } else if (counter == u"4") {
        lblTipText->setText(u"Suggerimento: pensa al tuo futuro, paga un prete in anticipo."_s);
        cmdNextTip->setEnabled(false);
    }
    describeTip();
    // Wherever the focus is: a reader says nothing of a label's new text on its own.
    platform::announce(*this, lblTipText->text());
    platform::setTag(*lblTipText,
                     platform::plainText(platform::toNumber(platform::tag(*lblTipText)) + 1));
}

void FrmRicorda::describeTip()
{
    // The next button tells which tip it moved to when a reader comes back to it. The panel needs
    // no description: a reader reads the labels in it.
    cmdNextTip->setAccessibleDescription(lblTipText->text());
}

void FrmRicorda::cmdOK_Click()
{
    close();
    forms().clearFrmRicorda();
}

void FrmRicorda::keyPressEvent(QKeyEvent *event)
{
    // OK is the cancel button too: the dialog's Escape would reject(), as its close box does, and
    // that must leave the reference. Modified, Enter and Escape are other keys; the dialog would
    // take a modified keypad Enter.
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        event->ignore();
    else if (event->key() == Qt::Key_Escape)
        cmdOK->click();
    else
        QDialog::keyPressEvent(event);
}

} // namespace app
