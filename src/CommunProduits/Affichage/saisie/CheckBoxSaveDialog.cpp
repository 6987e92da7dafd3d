/*
 * Runs a save dialog with extra check boxes, either through the desktop's portal or as a Qt
 * dialog. FCases holds the boxes and their states for both routes: Execute sends them to the
 * portal and takes the answers back, or falls back on exec(), where showEvent adds the controls
 * and done reads them. A cancelled dialog leaves the states as they were. The boxes must be added
 * before the dialog is shown.
 */
#include "CommunProduits/Affichage/saisie/CheckBoxSaveDialog.h"

#include "platform/SaveFilePortal.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

TCheckBoxSaveDialog::TCheckBoxSaveDialog(QWidget* AParent) : QFileDialog(AParent)
{
    setAcceptMode(QFileDialog::AcceptSave);
    // Personnaliser needs Qt's own widgets and their grid layout, which a native dialog would not
    // provide.
    setOption(QFileDialog::DontUseNativeDialog);
}

void TCheckBoxSaveDialog::AjouterCaseACocher(const QString& ATexte, bool ACoche)
{
    FCases.append({ATexte, ACoche});
}

bool TCheckBoxSaveDialog::GetCoche(int32_t ANumero) const
{
    // The position is checked before the list is read, so a negative or too large number gives
    // false.
    return ANumero >= 0 && ANumero < FCases.size() && FCases[ANumero].Checked;
}

namespace {

// "Texte (*.txt *.text)" as a caption and its patterns.
QPair<QString, QStringList> FiltrePortail(const QString& AFiltre)
{
    // The last parenthesis is the one sought, as the caption may contain others.
    const qsizetype ouvrante = AFiltre.lastIndexOf(u'(');
    if (ouvrante < 0 || !AFiltre.endsWith(u')'))
        return {AFiltre, {AFiltre}};
    // In "Texte (*.txt *.text)" the parenthesis is at 6 and the size is 20, so 12 characters are
    // taken from 7: "*.txt *.text", split into two patterns.
    const QStringList motifs =
        AFiltre.mid(ouvrante + 1, AFiltre.size() - ouvrante - 2).split(u' ', Qt::SkipEmptyParts);
    return {AFiltre.left(ouvrante).trimmed(), motifs};
}

} // namespace

bool TCheckBoxSaveDialog::Execute()
{
    // Cleared first, so a cancelled dialog leaves no name from an earlier one.
    FNomFichier.clear();
    if (DialogueBureau) {
        // The boxes go to the desktop's dialog under their control numbers; it has no group.
        SaveFileRequest demande;
        demande.Title = windowTitle();
        demande.AcceptLabel = labelText(QFileDialog::Accept);
        const QString propose = selectedFiles().value(0);
        // With no file chosen the selection may be a folder, whose name must not be proposed as a
        // file name.
        if (!propose.isEmpty() && !QFileInfo(propose).isDir())
            demande.CurrentName = QFileInfo(propose).fileName();
        demande.CurrentFolder = directory().absolutePath();
        for (const QString& f : nameFilters())
            demande.Filters.append(FiltrePortail(f));
        for (qsizetype n = 0; n < FCases.size(); ++n)
            demande.Choices.append({QString::number(IdentifiantPremiereCase + n), FCases[n].Texte, FCases[n].Checked});
        QString fichier;
        QList<SaveFileChoice> etats;
        switch (RunSaveFilePortal(demande, fichier, etats)) {
        case SaveFileAnswer::Confirmed:
            // Answers are matched by position, not by identifier, and the loop stops at the
            // shorter of the two lists.
            for (qsizetype n = 0; n < FCases.size() && n < etats.size(); ++n)
                FCases[n].Checked = etats[n].Checked;
            FNomFichier = fichier;
            // exec() does not run on this route, so the result is set by hand for result() to
            // agree.
            setResult(QDialog::Accepted);
            return true;
        case SaveFileAnswer::Cancelled:
            setResult(QDialog::Rejected);
            return false;
        case SaveFileAnswer::Unavailable:
            // Leaves only the switch; execution goes on to the program's own dialog.
            break;
        }
    }
    if (exec() != QDialog::Accepted)
        return false;
    FNomFichier = selectedFiles().value(0);
    return true;
}

void TCheckBoxSaveDialog::showEvent(QShowEvent* AEvenement)
{
    // Done before the base class handles the showing, so the dialog appears with its boxes in
    // place.
    Personnaliser();
    QFileDialog::showEvent(AEvenement);
}

void TCheckBoxSaveDialog::Personnaliser()
{
    if (FCases.isEmpty()) return;
    auto* grille = qobject_cast<QGridLayout*>(layout());
    if (!grille) return;   // a dialog that takes no extra controls
    // The controls are kept from one showing to the next and rebuilt only when the number of boxes
    // has changed.
    if (!FGroupe || FGroupe->findChildren<QCheckBox*>().size() != FCases.size()) {
        delete FGroupe;
        FGroupe = FTitreGroupe.isEmpty() ? new QWidget(this) : new QGroupBox(FTitreGroupe, this);
        FGroupe->setObjectName(QString::number(IdentifiantGroupe));
        auto* couche = new QVBoxLayout(FGroupe);
        if (FTitreGroupe.isEmpty()) couche->setContentsMargins(0, 0, 0, 0);
        for (qsizetype n = 0; n < FCases.size(); ++n) {
            auto* c = new QCheckBox(FCases[n].Texte, FGroupe);
            c->setObjectName(QString::number(IdentifiantPremiereCase + n));
            couche->addWidget(c);
        }
        // A new row under the existing ones, across all the columns.
        grille->addWidget(FGroupe, grille->rowCount(), 0, 1, grille->columnCount());
    }
    // Done at each showing, which drops ticks left by a cancelled dialog.
    for (qsizetype n = 0; n < FCases.size(); ++n)
        if (auto* c = FGroupe->findChild<QCheckBox*>(QString::number(IdentifiantPremiereCase + n)))
            c->setChecked(FCases[n].Checked);
}

void TCheckBoxSaveDialog::done(int AResultat)
{
    QFileDialog::done(AResultat);
    // Both confirming and cancelling come through here; only the first copies the ticks into
    // FCases.
    if (AResultat != QDialog::Accepted || !FGroupe) return;
    for (qsizetype n = 0; n < FCases.size(); ++n)
        if (auto* c = FGroupe->findChild<QCheckBox*>(QString::number(IdentifiantPremiereCase + n)))
            FCases[n].Checked = c->isChecked();
}
