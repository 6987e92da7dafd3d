/*
 * Carries out the service calls straight on the tables of a TBaseXiUTI, within the call itself. A
 * modifying method writes its journal entry before it touches a table, then checks names or
 * numbers, then writes through the table's AvecControle methods. A refused creation or change
 * comes out as an exception, while the array deletions gather their refusals into a result tree.
 * The services keep no data of their own, only a pointer to the base, so what one writes the next
 * call to another one reads. The fixture at the end ties base, interlocutor, journal and services
 * together, and its helpers fill the tables without passing through the services.
 */
#pragma once
// The server's side of the families', headings', relations' and places' services, over a user
// base's own tables, for the tests and the test controller: a name already in its table is
// refused (EOperationImpossibleCS), deleting a family first removes every relation to it and its
// headings, a heading or a place still referenced is refused and the array deletion goes on past
// it. Every call is written to the journal as "<Table>.<Method>".
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "core/text/Comparaisons.h"
#include "database/XiClientServeur.h"
#include "serialisation/Resultat.h"

// The service classes below derive from these interfaces' Bouchonne classes, which give them the
// constructor taking the proxy list and the journal, and the Journal member they write to.
VW_BU_SERVICE_BOUCHONNE(IServiceFamilleBU, VW_SERVICE_IServiceFamilleBU)
VW_BU_SERVICE_BOUCHONNE(IServiceSousFamilleBU, VW_SERVICE_IServiceSousFamilleBU)
VW_BU_SERVICE_BOUCHONNE(IServiceRelationFamilleBU, VW_SERVICE_IServiceRelationFamilleBU)
VW_BU_SERVICE_BOUCHONNE(IServicePaysBU, VW_SERVICE_IServicePaysBU)
VW_BU_SERVICE_BOUCHONNE(IServiceRegionBU, VW_SERVICE_IServiceRegionBU)
VW_BU_SERVICE_BOUCHONNE(IServiceVilleBU, VW_SERVICE_IServiceVilleBU)

namespace EssaiFamillesGeographie {

// Decides for every duplicate check whether two names are the same, case ignored: with « Sport »
// in the table, « SPORT » counts as taken.
inline bool MemeNom(const QString& A, const QString& B)
{
    int32_t r = 0;
    // The returned bool says whether r may be used, and r is then 0 for equal names. When it is
    // false r means nothing, and Qt's own case-insensitive comparison decides instead.
    return ComparerChainesSansCasse(A, B, r) ? r == 0 : A.compare(B, Qt::CaseInsensitive) == 0;
}

// Each article alone, the refused ones skipped; a result naming the refusals, nil when all went.
inline RefPtr<IResultat> SupprimerChacun(TXiClientServeur_* ATable, const TTableauNumeros& ANumeros)
{
    // Stays null until the first refusal, so callers can test the pointer alone to know that
    // everything went.
    RefPtr<IResultat> erreur;
    for (uint32_t n : ANumeros) {
        try {
            // A missing number is thrown into the catch below, so it is reported like any other
            // refusal and does not stop the loop. A number given twice ends there too: with 4, 9,
            // 4 the first pass deletes article 4 and the third finds it gone.
            if (!ATable->ArticleExiste(n)) throw Exception(QStringLiteral("Article %1 inexistant").arg(n));
            // A span of one article makes each deletion succeed or fail by itself. It points at
            // the loop variable n, so it is valid only for the duration of this call.
            ATable->SupprimerAvecControle(std::span<const uint32_t>(&n, 1));
        } catch (const std::exception& E) {
            // One parent error is made at the first refusal and each refused article then adds a
            // child with its own text. For 3, 7, 8 with only 7 refused, articles 3 and 8 are gone
            // and the result holds a single child.
            if (!erreur) erreur = RefPtr<IResultat>(NewObject<TErreur>(QStringLiteral("Suppression impossible")));
            erreur->AjouterSousResultat(RefPtr<IResultat>(NewObject<TErreur>(TexteException(E))).Get());
        }
    }
    return erreur;
}

// A name another article of the table already has.
template <typename R, typename F>
void RefuserDoublon(TXiClientServeur<R>* ATable, uint32_t AArticle, F&& ANom, const QString& AValeur)
{
    // Reads the whole table for each check. AArticle is the article being renamed, left out so
    // that it does not clash with itself; creations pass 0, having no article to leave out.
    for (uint32_t n : ATable->GetNumerosArticles()) {
        R r{};
        // A number whose record cannot be read is passed over. ANom picks the name out of the
        // record, which lets one template serve tables with different record types.
        if (n != AArticle && ATable->TryGetArticle(n, r) && MemeNom(ANom(r), AValeur))
            throw EOperationImpossibleCS(QStringLiteral("« %1 » existe déjà").arg(AValeur));
    }
}

} // namespace EssaiFamillesGeographie

// Families are unique by name over the whole table, whatever their genres. ABase is borrowed: it
// is never freed here and must outlive the service.
class TServiceFamilleBUEssai : public IServiceFamilleBUBouchonne
{
    VW_CLASS(TServiceFamilleBUEssai, IServiceFamilleBUBouchonne)
public:
    TServiceFamilleBUEssai(TListeProxiesServicesInvocables* AListe, TJournalServicesFactices* AJournal, TBaseXiUTI* ABase)
        : inherited(AListe, AJournal), FBase(ABase)
    {
    }
    void Creer(const QString& ANom, TypeGenresFamillesBU AGenres, TSortie<uint32_t> ANumeroCree) override
    {
        // Written before the check, so a refused creation shows in the journal as well.
        Journal->Appel(QStringLiteral("Famille.Creer"));
        EssaiFamillesGeographie::RefuserDoublon(FBase->XiFamilleBU(), 0, [](const TypeFamilleBU& F) { return F.Nom; }, ANom);
        TypeFamilleBU f{};
        f.GUID = TGUID::Creer();
        f.Nom = ANom;
        f.GenresFamilles = AGenres;
        // The output number is assigned only once the table has accepted the record; when a check
        // throws, this line is not reached.
        ANumeroCree = FBase->XiFamilleBU()->CreerAvecControle(f);
    }
    void ModifierNom(uint32_t ANumeroFamille, const QString& ANom) override
    {
        Journal->Appel(QStringLiteral("Famille.ModifierNom"));
        // Passing the family's own number lets « Sport » be renamed « SPORT », while another
        // family already called « sport » still blocks it. This check comes before the existence
        // check, so for an unknown number a taken name is what gets reported.
        EssaiFamillesGeographie::RefuserDoublon(FBase->XiFamilleBU(), ANumeroFamille, [](const TypeFamilleBU& F) { return F.Nom; }, ANom);
        TypeFamilleBU f{};
        // The stored record is read in full and written back in full, so the GUID and the genres
        // survive the change of name.
        if (!FBase->XiFamilleBU()->TryGetArticle(ANumeroFamille, f)) throw EOperationImpossibleCS(QStringLiteral("Famille inexistante"));
        f.Nom = ANom;
        FBase->XiFamilleBU()->ModifierAvecControle(ANumeroFamille, f);
    }
    void Supprimer(uint32_t ANumeroFamille) override
    {
        // Goes through the array deletion to get the same cascade over relations and headings. The
        // journal therefore shows Famille.SupprimerTableau for a single deletion too.
        const QList<uint32_t> un{ANumeroFamille};
        SupprimerTableau(TTableauNumeros(un), TypeOptionOperationTableau::OOT_ContinuerSiErreur);
    }
    // The relations to the family and its headings go first: nothing is left pointing at them.
    RefPtr<IResultat> SupprimerTableau(const TTableauNumeros& ATableauFamilles, TypeOptionOperationTableau) override
    {
        Journal->Appel(QStringLiteral("Famille.SupprimerTableau"));
        for (uint32_t f : ATableauFamilles) {
            // An unknown family has nothing to clear here. It is not forgotten: SupprimerChacun
            // meets it again below and reports it in the result.
            if (!FBase->XiFamilleBU()->ArticleExiste(f)) continue;
            // The numbers are collected before anything is deleted. Relations must go before
            // headings, since a heading that still has relations is refused; an empty list skips
            // the table call.
            const std::vector<uint32_t> relations = FBase->XiRelationFamilleBU()->GetRelationsDeFamille(f);
            if (!relations.empty()) FBase->XiRelationFamilleBU()->SupprimerAvecControle(relations);
            const std::vector<uint32_t> rubriques = FBase->XiSousFamilleBU()->GetSousFamillesDeFamille(f);
            if (!rubriques.empty()) FBase->XiSousFamilleBU()->SupprimerAvecControle(rubriques);
        }
        // Families go last, in a second pass over the same array, once the loop has cleared what
        // referred to them.
        return EssaiFamillesGeographie::SupprimerChacun(FBase->XiFamilleBU(), ATableauFamilles);
    }

private:
    TBaseXiUTI* FBase;
};

// Headings are unique by name inside their family only: « Divers » may exist under family 1 and
// under family 2, but not twice under family 1.
class TServiceSousFamilleBUEssai : public IServiceSousFamilleBUBouchonne
{
    VW_CLASS(TServiceSousFamilleBUEssai, IServiceSousFamilleBUBouchonne)
public:
    TServiceSousFamilleBUEssai(TListeProxiesServicesInvocables* AListe, TJournalServicesFactices* AJournal, TBaseXiUTI* ABase)
        : inherited(AListe, AJournal), FBase(ABase)
    {
    }
    void Creer(const QString& ANom, uint32_t ANumeroFamille, TSortie<uint32_t> ANumeroCree) override
    {
        Journal->Appel(QStringLiteral("SousFamille.Creer"));
        // Article 0 stands for no heading to leave out, as in the other creations.
        Verifier(0, ANumeroFamille, ANom);
        TypeSousFamilleBU s{};
        s.GUID = TGUID::Creer();
        s.Nom = ANom;
        s.NumeroFamille = ANumeroFamille;
        ANumeroCree = FBase->XiSousFamilleBU()->CreerAvecControle(s);
    }
    void ModifierNom(uint32_t ANumeroSousFamille, const QString& ANom) override
    {
        Journal->Appel(QStringLiteral("SousFamille.ModifierNom"));
        TypeSousFamilleBU s{};
        // The record is read before the name check, unlike in the families' service, because the
        // check needs the family number stored in it.
        if (!FBase->XiSousFamilleBU()->TryGetArticle(ANumeroSousFamille, s)) throw EOperationImpossibleCS(QStringLiteral("Rubrique inexistante"));
        Verifier(ANumeroSousFamille, s.NumeroFamille, ANom);
        s.Nom = ANom;
        FBase->XiSousFamilleBU()->ModifierAvecControle(ANumeroSousFamille, s);
    }
    void Supprimer(uint32_t ANumeroSousFamille) override
    {
        Journal->Appel(QStringLiteral("SousFamille.Supprimer"));
        // Nothing is caught here: a refusal reaches the caller as an exception, whereas
        // SupprimerTableau turns it into a result.
        FBase->XiSousFamilleBU()->SupprimerAvecControle(std::span<const uint32_t>(&ANumeroSousFamille, 1));
    }
    // A heading still related to an element is refused (its references), the others go.
    RefPtr<IResultat> SupprimerTableau(const TTableauNumeros& ATableau, TypeOptionOperationTableau) override
    {
        Journal->Appel(QStringLiteral("SousFamille.SupprimerTableau"));
        return EssaiFamillesGeographie::SupprimerChacun(FBase->XiSousFamilleBU(), ATableau);
    }

private:
    // Compares ANom with the headings of AFamille alone, leaving out AArticle, and throws at the
    // first match. The names come from the base's family queries rather than from the records.
    void Verifier(uint32_t AArticle, uint32_t AFamille, const QString& ANom)
    {
        for (uint32_t n : FBase->XiSousFamilleBU()->GetSousFamillesDeFamille(AFamille))
            if (n != AArticle && EssaiFamillesGeographie::MemeNom(FBase->RequetesVisuFamilleBU()->NomSousFamille(n), ANom))
                throw EOperationImpossibleCS(QStringLiteral("« %1 » existe déjà").arg(ANom));
    }
    TBaseXiUTI* FBase;
};

// A relation links an element of a given genre to a heading, and carries the heading's family
// number as well. That copy lets the families' service find all the relations of a family when it
// deletes one.
class TServiceRelationFamilleBUEssai : public IServiceRelationFamilleBUBouchonne
{
    VW_CLASS(TServiceRelationFamilleBUEssai, IServiceRelationFamilleBUBouchonne)
public:
    TServiceRelationFamilleBUEssai(TListeProxiesServicesInvocables* AListe, TJournalServicesFactices* AJournal, TBaseXiUTI* ABase)
        : inherited(AListe, AJournal), FBase(ABase)
    {
    }
    void Creer(TypeGenreFamilleBU AGenre, uint32_t AElement, uint32_t ASousFamille, TSortie<uint32_t> ANumeroCree) override
    {
        // built without arg(): a validation makes hundreds of thousands of them
        Journal->Appel(QStringLiteral("Relation.Creer ") + QString::number(AElement) + u' ' + QString::number(ASousFamille));
        TypeSousFamilleBU s{};
        // The heading must exist, because the family number is taken from it and not from the
        // caller; the two numbers in a relation thus agree when it is created.
        if (!FBase->XiSousFamilleBU()->TryGetArticle(ASousFamille, s)) throw EOperationImpossibleCS(QStringLiteral("Rubrique inexistante"));
        TypeRelationFamilleBU r{};
        r.GenreElement = AGenre;
        r.NumeroElement = AElement;
        r.NumeroFamille = s.NumeroFamille;
        r.NumeroSousFamille = ASousFamille;
        // Creating the same relation again is not an error: the number of the existing one is
        // handed back and the table is left alone. A result of 0 means that none was found. Genre,
        // element, family and heading must all match.
        if (const uint32_t existante = FBase->XiRelationFamilleBU()->ChercherRelation(AGenre, AElement, s.NumeroFamille, ASousFamille)) {
            ANumeroCree = existante;
            return;
        }
        ANumeroCree = FBase->XiRelationFamilleBU()->CreerAvecControle(r);
    }
    void Supprimer(uint32_t ANumero) override
    {
        TypeRelationFamilleBU r{};
        // Read before the deletion, as the journal entry names the element and the heading, which
        // can no longer be looked up afterwards. For element 12 and heading 5 the entry reads «
        // Relation.Supprimer 12 5 ».
        FBase->XiRelationFamilleBU()->TryGetArticle(ANumero, r);
        Journal->Appel(QStringLiteral("Relation.Supprimer ") + QString::number(r.NumeroElement) + u' ' + QString::number(r.NumeroSousFamille));
        FBase->XiRelationFamilleBU()->SupprimerAvecControle(std::span<const uint32_t>(&ANumero, 1));
    }
    RefPtr<IResultat> SupprimerTableau(const TTableauNumeros& ATableau, TypeOptionOperationTableau) override
    {
        Journal->Appel(QStringLiteral("Relation.SupprimerTableau"));
        return EssaiFamillesGeographie::SupprimerChacun(FBase->XiRelationFamilleBU(), ATableau);
    }

private:
    TBaseXiUTI* FBase;
};

// A country has three texts, each changed by its own method and its own journal entry; the three
// share Modifier for the reading and writing.
class TServicePaysBUEssai : public IServicePaysBUBouchonne
{
    VW_CLASS(TServicePaysBUEssai, IServicePaysBUBouchonne)
public:
    TServicePaysBUEssai(TListeProxiesServicesInvocables* AListe, TJournalServicesFactices* AJournal, TBaseXiUTI* ABase)
        : inherited(AListe, AJournal), FBase(ABase)
    {
    }
    void Creer(const QString& ANom, const QString& ANationalite, const QString& ACode, TSortie<uint32_t> ANumeroCree) override
    {
        Journal->Appel(QStringLiteral("Pays.Creer"));
        // Only the name is compared on creation; nationality and code take no part in this check.
        EssaiFamillesGeographie::RefuserDoublon(FBase->XiPaysBU(), 0, [](const TypePaysBU& P) { return P.Nom; }, ANom);
        TypePaysBU p{};
        p.Nom = ANom;
        p.Nationalite = ANationalite;
        p.Code = ACode;
        ANumeroCree = FBase->XiPaysBU()->CreerAvecControle(p);
    }
    void ModifierNom(uint32_t ANumero, const QString& AValeur) override
    {
        Journal->Appel(QStringLiteral("Pays.ModifierNom"));
        Modifier(ANumero, [&](TypePaysBU& P) { P.Nom = AValeur; });
    }
    void ModifierNationalite(uint32_t ANumero, const QString& AValeur) override
    {
        Journal->Appel(QStringLiteral("Pays.ModifierNationalite"));
        Modifier(ANumero, [&](TypePaysBU& P) { P.Nationalite = AValeur; });
    }
    void ModifierCode(uint32_t ANumero, const QString& AValeur) override
    {
        Journal->Appel(QStringLiteral("Pays.ModifierCode"));
        Modifier(ANumero, [&](TypePaysBU& P) { P.Code = AValeur; });
    }
    RefPtr<IResultat> SupprimerTableau(const TTableauNumeros& ATableau, TypeOptionOperationTableau) override
    {
        Journal->Appel(QStringLiteral("Pays.SupprimerTableau"));
        return EssaiFamillesGeographie::SupprimerChacun(FBase->XiPaysBU(), ATableau);
    }

private:
    // Reads the record, lets AChangement alter one field and writes the whole record back, so the
    // other two texts stay as stored. The callers' lambdas capture by reference, which holds
    // because they run before this returns.
    template <typename F>
    void Modifier(uint32_t ANumero, F&& AChangement)
    {
        TypePaysBU p{};
        if (!FBase->XiPaysBU()->TryGetArticle(ANumero, p)) throw EOperationImpossibleCS(QStringLiteral("Pays inexistant"));
        AChangement(p);
        FBase->XiPaysBU()->ModifierAvecControle(ANumero, p);
    }
    TBaseXiUTI* FBase;
};

// The regions' and the cities' services: a name alone.
#define VW_SERVICE_LIEU_ESSAI(Classe, Interface, Table, Record, Etiquette)                                                   \
    class Classe : public Interface##Bouchonne                                                                        \
    {                                                                                                                  \
        VW_CLASS(Classe, Interface##Bouchonne)                                                                         \
    public:                                                                                                            \
        Classe(TListeProxiesServicesInvocables* AListe, TJournalServicesFactices* AJournal, TBaseXiUTI* ABase)        \
            : inherited(AListe, AJournal), FBase(ABase)                                                                \
        {                                                                                                              \
        }                                                                                                              \
        void Creer(const QString& ANom, TSortie<uint32_t> ANumeroCree) override                                       \
        {                                                                                                              \
            Journal->Appel(QStringLiteral(Etiquette ".Creer"));                                                              \
            EssaiFamillesGeographie::RefuserDoublon(FBase->Table(), 0, [](const Record& R) { return R.Nom; }, ANom);  \
            Record r{};                                                                                                \
            r.Nom = ANom;                                                                                              \
            ANumeroCree = FBase->Table()->CreerAvecControle(r);                                                        \
        }                                                                                                              \
        void ModifierNom(uint32_t ANumero, const QString& ANom) override                                              \
        {                                                                                                              \
            Journal->Appel(QStringLiteral(Etiquette ".ModifierNom"));                                                        \
            Record r{};                                                                                                \
            if (!FBase->Table()->TryGetArticle(ANumero, r)) throw EOperationImpossibleCS(QStringLiteral("inexistant")); \
            r.Nom = ANom;                                                                                              \
            FBase->Table()->ModifierAvecControle(ANumero, r);                                                         \
        }                                                                                                              \
        RefPtr<IResultat> SupprimerTableau(const TTableauNumeros& ATableau, TypeOptionOperationTableau) override      \
        {                                                                                                              \
            Journal->Appel(QStringLiteral(Etiquette ".SupprimerTableau"));                                                   \
            return EssaiFamillesGeographie::SupprimerChacun(FBase->Table(), ATableau);                                 \
        }                                                                                                              \
                                                                                                                       \
    private:                                                                                                           \
        TBaseXiUTI* FBase;                                                                                             \
    };

// The label must be a string literal, as the macro joins it to the method name at compile time:
// "Region" and ".Creer" give the entry « Region.Creer ». The third argument is the name of the
// base's accessor, called as FBase->XiRegionBU().
VW_SERVICE_LIEU_ESSAI(TServiceRegionBUEssai, IServiceRegionBU, XiRegionBU, TypeRegionBU, "Region")
VW_SERVICE_LIEU_ESSAI(TServiceVilleBUEssai, IServiceVilleBU, XiVilleBU, TypeVilleBU, "Ville")

// The six services, declared on one list of proxies.
struct TServicesFamillesGeographieEssai
{
    // All six receive the same list, journal and base, so their entries form one sequence in call
    // order and a family deletion is seen at once by the headings' and relations' services.
    TServicesFamillesGeographieEssai(TListeProxiesServicesInvocables* AListe, TJournalServicesFactices* AJournal, TBaseXiUTI* ABase)
        : Familles(NewObject<TServiceFamilleBUEssai>(AListe, AJournal, ABase)),
          SousFamilles(NewObject<TServiceSousFamilleBUEssai>(AListe, AJournal, ABase)),
          Relations(NewObject<TServiceRelationFamilleBUEssai>(AListe, AJournal, ABase)),
          Pays(NewObject<TServicePaysBUEssai>(AListe, AJournal, ABase)),
          Regions(NewObject<TServiceRegionBUEssai>(AListe, AJournal, ABase)),
          Villes(NewObject<TServiceVilleBUEssai>(AListe, AJournal, ABase))
    {
    }
    // These references keep the services alive as long as this structure exists.
    RefPtr<TServiceFamilleBUEssai> Familles;
    RefPtr<TServiceSousFamilleBUEssai> SousFamilles;
    RefPtr<TServiceRelationFamilleBUEssai> Relations;
    RefPtr<TServicePaysBUEssai> Pays;
    RefPtr<TServiceRegionBUEssai> Regions;
    RefPtr<TServiceVilleBUEssai> Villes;
};

// A test user base whose families and places services run in the same process, over its own
// tables (the command flow's effect, at once).
struct TBaseUTIAvecFamillesGeographie : TBaseUTIEssai
{
    RefPtr<TInterlocuteur> Interlocuteur{NewObject<TInterlocuteur>(1)};
    TJournalServicesFactices Journal;
    // Declared after Interlocuteur and Journal, so destroyed before them: the services are
    // released while the list and the journal they were given still exist.
    std::unique_ptr<TServicesFamillesGeographieEssai> Services;

    TBaseUTIAvecFamillesGeographie()
    {
        // The services are put on the interlocutor's list first, and only then is the interlocutor
        // given to the base, which finds the list already filled.
        Services = std::make_unique<TServicesFamillesGeographieEssai>(Interlocuteur->GetListeProxies(), &Journal, Base.get());
        TSetupBaseXi::SetInterlocuteur(Base.get(), Interlocuteur.Get(), nullptr);
    }
    ~TBaseUTIAvecFamillesGeographie()
    {
        // Undoes the constructor while all members are still alive, since they are destroyed only
        // after this body. The base is detached first, so it no longer holds the interlocutor when
        // the list is emptied.
        TSetupBaseXi::SetInterlocuteur(Base.get(), nullptr, nullptr);
        Interlocuteur->GetListeProxies()->Vider();
    }

    // Writes to the table directly, as do the helpers below: no journal entry is added and
    // RefuserDoublon is not run. A test can thus prepare its data and find in the journal only the
    // calls made through the services.
    uint32_t Famille(const QString& ANom, TypeGenresFamillesBU AGenres = TypeGenresFamillesBU{TypeGenreFamilleBU::GFBU_Utilisateur})
    {
        TypeFamilleBU f{};
        f.GUID = TGUID::Creer();
        f.Nom = ANom;
        f.GenresFamilles = AGenres;
        return Base->XiFamilleBU()->CreerAvecControle(f);
    }
    // AFamille is stored as given, so pass a number returned by Famille.
    uint32_t Rubrique(uint32_t AFamille, const QString& ANom)
    {
        TypeSousFamilleBU s{};
        s.GUID = TGUID::Creer();
        s.Nom = ANom;
        s.NumeroFamille = AFamille;
        return Base->XiSousFamilleBU()->CreerAvecControle(s);
    }
    // ARubrique must be an existing heading, as its family number is copied into the relation.
    // Unlike the service, this does not look for an identical relation first. The default genre is
    // the same as in Famille, so the two fit together without being named.
    uint32_t Relier(uint32_t AElement, uint32_t ARubrique, TypeGenreFamilleBU AGenre = TypeGenreFamilleBU::GFBU_Utilisateur)
    {
        TypeSousFamilleBU s{};
        Base->XiSousFamilleBU()->TryGetArticle(ARubrique, s);
        TypeRelationFamilleBU r{};
        r.GenreElement = AGenre;
        r.NumeroElement = AElement;
        r.NumeroFamille = s.NumeroFamille;
        r.NumeroSousFamille = ARubrique;
        return Base->XiRelationFamilleBU()->CreerAvecControle(r);
    }
    // The order here is code, name, nationality, while the service's Creer takes name,
    // nationality, code. All are strings, so the compiler does not notice a swap.
    uint32_t Pays(const QString& ACode, const QString& ANom, const QString& ANationalite)
    {
        TypePaysBU p{};
        p.Code = ACode;
        p.Nom = ANom;
        p.Nationalite = ANationalite;
        return Base->XiPaysBU()->CreerAvecControle(p);
    }
    uint32_t Region(const QString& ANom)
    {
        TypeRegionBU r{};
        r.Nom = ANom;
        return Base->XiRegionBU()->CreerAvecControle(r);
    }
    uint32_t Ville(const QString& ANom)
    {
        TypeVilleBU v{};
        v.Nom = ANom;
        return Base->XiVilleBU()->CreerAvecControle(v);
    }
    // A user who lives in that city.
    uint32_t HabitantDe(const QString& ALogin, uint32_t AVille)
    {
        // The user's record is read back, given its city and written whole, so its other fields
        // keep the values Utilisateur stored.
        const uint32_t u = Utilisateur(ALogin);
        TypeUtilisateur t{};
        Base->XiUtilisateur()->TryGetArticle(u, t);
        // From the write below on, the city is referenced by a user, which is the case where its
        // deletion is refused.
        t.NumeroVille = AVille;
        Base->XiUtilisateur()->ModifierAvecControle(u, t);
        return u;
    }
};
