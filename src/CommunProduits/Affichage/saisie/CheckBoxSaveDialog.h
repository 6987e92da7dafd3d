#pragma once
// A save-file dialog with extra check boxes under a group caption, whose states are taken back
// when the dialog is confirmed. Execute shows the desktop's own save dialog when the desktop
// offers one that carries check boxes (its file-chooser portal), else the program's own, to
// which the boxes are added.
#include <QFileDialog>
#include <QList>
#include <QString>
#include <cstdint>

class TCheckBoxSaveDialog : public QFileDialog
{
public:
    struct TCaseACocher
    {
        QString Texte;
        bool Checked = false;
    };

    // Object names of the controls added to the dialog: the group, and the box at position n.
    static constexpr int32_t IdentifiantGroupe = 1000;
    static constexpr int32_t IdentifiantPremiereCase = 2000;

    explicit TCheckBoxSaveDialog(QWidget* AParent = nullptr);

    void AjouterCaseACocher(const QString& ATexte, bool ACoche);
    const QString& TitreGroupe() const { return FTitreGroupe; }
    // Empty: the boxes are shown without a group.
    void SetTitreGroupe(const QString& ATitre) { FTitreGroupe = ATitre; }
    // The state given, or the one chosen in the last confirmed dialog; false out of range.
    bool GetCoche(int32_t ANumero) const;
    int32_t NombreCases() const { return int32_t(FCases.size()); }
    // Modal; true when confirmed.
    bool Execute();
    // The file chosen in the last confirmed Execute, whichever dialog showed it.
    const QString& NomFichier() const { return FNomFichier; }
    // False: always the program's own dialog.
    bool DialogueBureau = true;

protected:
    void showEvent(QShowEvent* AEvenement) override;
    void done(int AResultat) override;

private:
    // Adds the group and the boxes to the dialog, once; each showing gives them their states.
    void Personnaliser();

    QList<TCaseACocher> FCases;
    QString FTitreGroupe;
    QWidget* FGroupe = nullptr;
    QString FNomFichier;
};
