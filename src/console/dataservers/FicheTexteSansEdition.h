#pragma once
// One text that the user can read, select and copy but not change, put on the clipboard as the
// window opens; the list of plannings gives a server's identifier (GUID) through it.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"

#include <cstdint>

class TBaseXiUTI;
class TVWButton;
class TVWEdit;

class TFicheTexteSansEdition : public TVWSkinForm
{
    VW_CLASS(TFicheTexteSansEdition, TVWSkinForm)
public:
    explicit TFicheTexteSansEdition(QObject* AOwner);

    void SetTexte(const QString& ATexte) { FTexte = ATexte; }
    TVWEdit* EditTexte() const { return FEditTexte; }
    TVWButton* BtnAnnuler() const { return FBtnAnnuler; }

    // Escape and the frame's close answer as the button does.
    void reject() override;

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    void FormShow();

    TVWEdit* FEditTexte = nullptr;
    TVWButton* FBtnAnnuler = nullptr;
    QString FTexte;
};

void AfficherTexteSansEdition(const QString& ATitre, const QString& ATexte);

// The identifier of a data server (ANumeroServeurSecondaire 0) or of one of its secondary
// servers: AGUID when given, else read from the server's record of the user base, which raises
// before any window opens when the record is missing. With the option debug the text is ready to
// paste as a command-line argument (-Serveur "...").
void AfficherGUIDServeur(TBaseXiUTI* ABase, uint32_t ANumeroServeurDonnees, uint32_t ANumeroServeurSecondaire,
                         const QString& AGUID);
// The text AfficherGUIDServeur shows.
QString TexteGUIDServeur(TBaseXiUTI* ABase, uint32_t ANumeroServeurDonnees, uint32_t ANumeroServeurSecondaire,
                         const QString& AGUID);
