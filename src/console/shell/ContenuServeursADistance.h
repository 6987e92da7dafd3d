#pragma once
// The rows of the list of remote servers and the display table's binding that its screen derives
// from: sorted on FValeurTri, flat (no visibility, parent or expansion field), the rows grouped by
// their IdentifiantUnique. The reference being a string, the screen's table gives each row its
// reference number (GetNumeroArticleRef) and, to keep a choice across a reload of the rows, writes
// the string back from the number (RemplirContenuRef).
#include "CommunProduits/Affichage/tablesaff/TableAff.h"
#include "serialisation/types/DeclarationRecord.h"

#include <QString>
#include <cstdint>

struct TypeAffServeurADistance
{
    uint32_t FValeurTri = 0;
    QString  Nom;
    QString  NomDomaine;
    uint16_t Port = 0;
    QString  Description;
    QString  IdentifiantUnique;
};
VW_RECORD(TypeAffServeurADistance, FValeurTri, Nom, NomDomaine, Port, Description, IdentifiantUnique)

class TTableAffServeurADistance_ : public TTableAff<TypeAffServeurADistance>
{
    VW_CLASS(TTableAffServeurADistance_, TTableAff_)
public:
    TTableAffServeurADistance_()
        : inherited(QStringLiteral("FValeurTri"), QString(), QString(), QString(), QString(),
                    QStringList{QStringLiteral("IdentifiantUnique")})
    {
    }
};

#include "CommunProduits/Affichage/selecaff/ContenuSelecAff.h"
#include "application/ListeServeursAdministresADistance.h"
#include "servers/EntiteAdministrable.h"
#include <QHash>

struct IGestionServeursAdministres;
struct IListeServeursAdministresADistance;
class TEntiteAdministrableListeServeursADistance;

// The rows of the list of remote servers, one per entry of the list, sorted by name.
class TTableAffServeurADistance : public TTableAffServeurADistance_
{
    VW_CLASS(TTableAffServeurADistance, TTableAffServeurADistance_)
public:
    explicit TTableAffServeurADistance(TEntiteAdministrableListeServeursADistance* AEntite);

    int32_t ComparerPourTri(const TypeAffServeurADistance& AContenu1, const TypeAffServeurADistance& AContenu2) override;
    QString GetTexteChampStd(uint32_t ANumero, const TypeAffServeurADistance& AContenu, int32_t ACol) override;
    // A number per identifier, kept for the table's life: a reload (other article numbers) keeps
    // the choice on the same servers.
    uint32_t GetNumeroArticleRef(const TypeAffServeurADistance& AContenu) override;
    void RemplirContenuRef(TypeAffServeurADistance& AContenu, uint32_t ANumeroArticleRef) override;

    // The rows again from the list, in its order.
    void Configurer();
    // ANumeroArticle 0 creates the article and answers its number; another replaces its row.
    void AjouterOuModifierServeurADistance(const TypeAffServeurADistance& AAffServeurADistance, uint32_t& ANumeroArticle);
    // The article of an identifier; 0 when none.
    uint32_t NumeroDeServeur(const QString& AIdentifiant);

    RefPtr<IGestionServeursAdministres> FGestionServeursAdministres;
    TEntiteAdministrableListeServeursADistance* FEntiteListeServeurs;
    RefPtr<IListeServeursAdministresADistance> FListeServeurs;

private:
    QHash<QString, uint32_t> FNumerosRef;
    QList<QString> FIdentifiantsRef;   // index + 1 is the reference number
};

// The selection content of the list: in-cell editors, creation, deletion and "Administrer".
class TContenuServeursADistance : public TContenuSelecAff<TypeAffServeurADistance>
{
    VW_CLASS(TContenuServeursADistance, TContenuSelec)
public:
    TContenuServeursADistance(TTableAffServeurADistance* ATable, TEntiteAdministrableListeServeursADistance* AEntite,
                              uint16_t APortParDefaut);

    QString GetTexteTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau) override;
    void InitialiserNouvelArticle(TypeAffServeurADistance& AContenu) override;
    bool SaisirArticle(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne,
                       TypeAffServeurADistance& AContenu) override;
    void CreerArticle(const TypeAffServeurADistance& AContenu, uint32_t& ANumero) override;
    void ValiderSaisieCellule(uint32_t ANumero, const TypeAffServeurADistance& AContenu, int32_t AColonne) override;
    bool TraiterException(int32_t AMode, const std::exception& AException) override;
    bool AutoriserSuppression(TListeSelec* AListe, const TypeLignesSelec& ALignes, QString& AMessage) override;
    bool Supprimer(TListeSelec* AListe, const TypeLignesSelec& ALignes) override;
    void Administrer(TListeSelec* AListe, IInvocateurMultiple<TEvenementDemandeActionEntite>* AInvocateur);

    TTableAffServeurADistance* Table() const { return static_cast<TTableAffServeurADistance*>(GetTableAff()); }
    // A host or port changed: the list re-creates the entry at the next main-loop step, under a
    // new identifier; then the rows are read again and the choice follows the new entry.
    void RelireApresRecreation(TListeSelec* AListe, const TypeServeurAdministreADistance& AEntree);

private:
    bool LirePremiereLigne(const TypeLignesSelec& ALignes, TypeAffServeurADistance& AContenu);

    TEntiteAdministrableListeServeursADistance* FEntite;
    RefPtr<IListeServeursAdministresADistance> FListeServeurs;
    uint16_t FPortParDefaut;
};
