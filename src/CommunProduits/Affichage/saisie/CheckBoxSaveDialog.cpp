#include "CommunProduits/Affichage/saisie/CheckBoxSaveDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

TCheckBoxSaveDialog::TCheckBoxSaveDialog(QWidget* AParent) : QFileDialog(AParent)
{
    setAcceptMode(QFileDialog::AcceptSave);
    setOption(QFileDialog::DontUseNativeDialog);
}

void TCheckBoxSaveDialog::AjouterCaseACocher(const QString& ATexte, bool ACoche)
{
    FCases.append({ATexte, ACoche});
}

bool TCheckBoxSaveDialog::GetCoche(int32_t ANumero) const
{
    return ANumero >= 0 && ANumero < FCases.size() && FCases[ANumero].Checked;
}

bool TCheckBoxSaveDialog::Execute()
{
    return exec() == QDialog::Accepted;
}

void TCheckBoxSaveDialog::showEvent(QShowEvent* AEvenement)
{
    Personnaliser();
    QFileDialog::showEvent(AEvenement);
}

void TCheckBoxSaveDialog::Personnaliser()
{
    if (FCases.isEmpty()) return;
    auto* grille = qobject_cast<QGridLayout*>(layout());
    if (!grille) return;   // a dialog that takes no extra controls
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
        grille->addWidget(FGroupe, grille->rowCount(), 0, 1, grille->columnCount());
    }
    for (qsizetype n = 0; n < FCases.size(); ++n)
        if (auto* c = FGroupe->findChild<QCheckBox*>(QString::number(IdentifiantPremiereCase + n)))
            c->setChecked(FCases[n].Checked);
}

void TCheckBoxSaveDialog::done(int AResultat)
{
    QFileDialog::done(AResultat);
    if (AResultat != QDialog::Accepted || !FGroupe) return;
    for (qsizetype n = 0; n < FCases.size(); ++n)
        if (auto* c = FGroupe->findChild<QCheckBox*>(QString::number(IdentifiantPremiereCase + n)))
            FCases[n].Checked = c->isChecked();
}
