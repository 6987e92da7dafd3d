#pragma once
// The local IP addresses a published server listens on when its host has several network cards:
// one column, one line per stored address. Every creation, change or deletion sends the whole
// list to the controller at once, sorted and without duplicates; the list shown is always the
// one the controller kept.
#include "CommunProduits/Affichage/listeselection/ContenuSelec.h"

#include <QStringList>

struct IGestionBaseUtilisateurs;
class TBaseXiUTI;

class TContenuAffAdresseIP : public TContenuSelec
{
    VW_CLASS(TContenuAffAdresseIP, TContenuSelec)
public:
    // ASource: where the controller's user base is read (not owned).
    explicit TContenuAffAdresseIP(IGestionBaseUtilisateurs* ASource);

    bool MemoriserSelection(TListeSelec*, const TypeLignesSelec&, const TypeLignesSelec&) override { return false; }
    bool Remplir(TListeSelec* AListe, TypeLignesSelec& AAjoutees, TypeLignesSelec& ARetirees, int32_t& ANbLignes,
                 bool AGarderSelection) override;
    void SurAttachementListe(TListeSelec* AListe) override;
    // A cell of a line, or the creation line (a new address).
    bool Editer(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne) override;
    bool Creer(TListeSelec* AListe, int32_t AEtatCreation) override;
    bool Supprimer(TListeSelec* AListe, const TypeLignesSelec& ALignes) override;
    bool AutoriserSuppression(TListeSelec* AListe, const TypeLignesSelec& ALignes, QString& AMessage) override;
    QString GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;
    QString GetTexteTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau) override;

    // The text typed without any blank; empty when it is no IPv4 or IPv6 address.
    static QString AdresseSaisie(const QString& ATexte);

    uint32_t NumeroServeurDonnees = 0;
    uint32_t NumeroServeurSecondaire = 0;
    QStringList Adresses;

    // The in-place entry over a cell (grid coordinates); tests put theirs.
    using TSaisie = std::function<bool(TListeSelec* AListe, int32_t AColonne, int32_t ALigne, QString& ATexte)>;
    TSaisie Saisie;

private:
    TBaseXiUTI* Base() const;
    // The list stored now; raises when the record is gone.
    QStringList AdressesStockees() const;
    void Enregistrer(const QStringList& AAdresses);
    bool Saisir(TListeSelec* AListe, int32_t AColonne, int32_t ALigne, QString& ATexte);

    IGestionBaseUtilisateurs* FSource;
    bool FSaisieCreation = false;
};
