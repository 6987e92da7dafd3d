#pragma once
// Message boxes that a test reads instead of seeing: every box is kept whole in `Relevees` and as
// one line of text in `Boites` (its message alone unless the test chooses another `Texte`). A
// confirmation answers `Reponse`, any other box `ReponseAutre`.
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include <functional>

struct TypeBoiteRelevee
{
    QString Message;
    QString Titre;
    uint8_t Genre = 0;
    TMsgDlgButtons Boutons;
    int32_t Delai = -1;   // -1: a box without delay
};

class TBoitesRelevees : public TAvecInterfaces<TObjetInterfacable, IGestionMessageSimple>
{
    VW_CLASS(TBoitesRelevees, TObjetInterfacable)
public:
    TBoitesRelevees() : inherited(true) {}

    // the line of text of a box, to choose one of these as `Texte`
    static QString Message(const TypeBoiteRelevee& ABoite) { return ABoite.Message; }
    static QString TitreEtMessage(const TypeBoiteRelevee& ABoite)
    {
        return ABoite.Titre + QStringLiteral(" | ") + ABoite.Message;
    }
    static QString TitreSiPresentEtMessage(const TypeBoiteRelevee& ABoite)
    {
        return ABoite.Titre.isEmpty() ? ABoite.Message : TitreEtMessage(ABoite);
    }

    QList<TypeBoiteRelevee> Relevees;
    QStringList Boites;
    std::function<QString(const TypeBoiteRelevee&)> Texte = &Message;
    bool AvecBoitesADelai = true;   // false: the boxes with a delay are answered, not kept
    int32_t Reponse = mrOk;
    int32_t ReponseAutre = mrOk;

    int32_t AfficherMessage(bool, const QString& AMessage, const QString& ATitre, uint8_t AGenre, TMsgDlgButtons ABoutons,
                            QWidget*, bool, bool, uint8_t, uint8_t) override
    {
        return Relever({AMessage, ATitre, AGenre, ABoutons, -1});
    }
    int32_t AfficherMessageAvecDelai(const QString& AMessage, const QString& ATitre, int32_t ADelai, uint8_t AGenre,
                                     TMsgDlgButtons ABoutons, bool, uint8_t, uint8_t) override
    {
        const TypeBoiteRelevee boite{AMessage, ATitre, AGenre, ABoutons, ADelai};
        return AvecBoitesADelai ? Relever(boite) : Repondre(boite);
    }
    int32_t GetParametre() override { return 0; }

private:
    int32_t Repondre(const TypeBoiteRelevee& ABoite) const
    {
        return ABoite.Genre == GenreMessageConfirmation ? Reponse : ReponseAutre;
    }
    int32_t Relever(const TypeBoiteRelevee& ABoite)
    {
        Relevees << ABoite;
        Boites << Texte(ABoite);
        return Repondre(ABoite);
    }
};

// The recorder with its line of text and its answers chosen.
inline TBoitesRelevees* NouvellesBoitesRelevees(std::function<QString(const TypeBoiteRelevee&)> ATexte,
                                                int32_t AReponse = mrOk, int32_t AReponseAutre = mrOk)
{
    auto* b = NewObject<TBoitesRelevees>();
    b->Texte = std::move(ATexte);
    b->Reponse = AReponse;
    b->ReponseAutre = AReponseAutre;
    return b;
}
