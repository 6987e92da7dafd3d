#pragma once
// A user's fixed or mobile phone edited from a cell of the users list: the phone editor's line of
// that kind (the prefix and the number through the phone masks) and Annuler / Valider.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "sessions/types/Telephone.h"

class TVWButton;
class TVWTelephonesEdit;

class TFicheSaisieTelephone : public TVWSkinForm
{
    VW_CLASS(TFicheSaisieTelephone, TVWSkinForm)
public:
    TFicheSaisieTelephone(QObject* AOwner, TypeGenreTelephone AGenre);

    TVWTelephonesEdit* Telephones = nullptr;
    TVWButton* BtnAnnule = nullptr;
    TVWButton* BtnValider = nullptr;
    TypeGenreTelephone Genre() const { return FGenre; }

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    TypeGenreTelephone FGenre;
};

// True when validated: AIndicatif and ANumero are then the entries, trimmed; otherwise they are
// left as they were.
bool SaisirTelephone(const QString& ACaption, TypeGenreTelephone AGenre, QString& AIndicatif, QString& ANumero);
