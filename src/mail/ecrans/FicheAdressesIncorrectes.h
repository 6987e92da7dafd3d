#pragma once
// The recipient addresses a data server failed to deliver to, each with the server's error. The
// server sends them as a secured data file, read here from memory.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "CommunProduits/Affichage/skinliste/VWInfoColonneClientGraphique.h"
#include "core/TypeInfo.h"
#include <QByteArray>
#include <memory>
#include <vector>

class TFluxSecuriseDechiffrement;
class TVWSkinListe;

struct TypeAdresseIncorrecte
{
    QString AdresseEMail;
    QString Message;
};

VW_ENUM(TypeColonneAdressesIncorrectes, uint8_t, TCAI_Adresse, TCAI_Message);

class TInfoAffichageAdressesIncorrectes
{
public:
    explicit TInfoAffichageAdressesIncorrectes(std::vector<TypeAdresseIncorrecte> AAdresses) : FAdresses(std::move(AAdresses)) {}
    int32_t Nombre() const { return int32_t(FAdresses.size()); }
    TypeAdresseIncorrecte GetArticle(int32_t APosition) const { return FAdresses.at(size_t(APosition)); }

private:
    std::vector<TypeAdresseIncorrecte> FAdresses;   // in file order
};

// The records of the file's clear content: an integer (unused), the address, the message, up to
// the end. Raises on a truncated record.
std::vector<TypeAdresseIncorrecte> LireAdressesIncorrectes(TStream* AContenu);

class TInfoColonneAdressesIncorrectes : public TVWInfoColonneClientGraphique
{
public:
    TInfoColonneAdressesIncorrectes(TVWSkinListe* AListe, TypeColonneAdressesIncorrectes AColonne,
                                    TInfoAffichageAdressesIncorrectes* AInfoAffichage);
    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;
    void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;

    TypeColonneAdressesIncorrectes Colonne() const { return FColonne; }

private:
    TypeColonneAdressesIncorrectes FColonne;
    TInfoAffichageAdressesIncorrectes* FInfoAffichage;   // the form's
};

class TFicheAdressesIncorrectes : public TVWSkinForm
{
    VW_CLASS(TFicheAdressesIncorrectes, TVWSkinForm)
public:
    static constexpr int32_t LargeurMinColonne = 200;
    static constexpr int32_t LargeurMaxAdresse = 300;

    explicit TFicheAdressesIncorrectes(QObject* AOwner);
    ~TFicheAdressesIncorrectes() override;

    // The file's bytes as the server sent them; the reader's exception passes to the caller.
    // Without a reader, the one of the maker's files.
    void ChargerAdresses(const QByteArray& AOctets, TFluxSecuriseDechiffrement* ALecteur = nullptr);

    TVWSkinListe* lstAdressesIncorrectes() const { return FlstAdressesIncorrectes; }
    TInfoAffichageAdressesIncorrectes* InfoAffichage() const { return FInfoAffichage.get(); }
    // The address column between 200 and 300, the message column the rest (at least 200).
    void AjusterColonnes();

protected:
    // the list's resizes fit the columns
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    TVWSkinListe* FlstAdressesIncorrectes = nullptr;
    std::unique_ptr<TInfoAffichageAdressesIncorrectes> FInfoAffichage;
};
