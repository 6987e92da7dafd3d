// The test controller's families, headings, relations and places: the six services over the base
// handed on TCP, whose changes go to the logged-in consoles as the command flow before each call
// answers; the fixture's lines for them; and a journal, "<folder>/<name>.familles", of every call
// followed by what the base holds afterwards, for the scenarios to read.
#pragma once
#include "baseutilisateurs/NetBaseUTI.h"
#include "baseutilisateurs/ServicesFamillesGeographieEssai_testsupport.h"
#include "database/base/BaseTransDistanteEssai_testsupport.h"
#include "database/base/ControleurCommandesFichier.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <memory>

// Puts the services for families, headings, relations and places in front of the test controller's
// user base, and keeps the journal that scenarios read. The constructor builds the services over
// the tables and hangs a command controller on the base; each flow that controller prepares is
// sent to the consoles, then the journal is rewritten from the recorded calls and the tables.
// Apart from that, a static line reader fills the same kind of tables from fixture lines, finding
// by name the rows a line refers to. The tables and the base are held as plain pointers, so they
// must outlive the object.
class TFamillesControleurEssai
{
public:
    TFamillesControleurEssai(TBaseXiUTI* ATables, TNetBaseUTI* ABase, IInterlocuteur* AInterlocuteur, const QString& AJournal)
        : FTables(ATables), FBase(ABase), FJournal(AJournal)
    {
        FServices = std::make_unique<TServicesFamillesGeographieEssai>(AInterlocuteur->GetListeProxies(), &FAppels, ATables);
        FControleur = NewObject<TControleurCommandesFichier>(ABase);
        // the flow made ready while the file is written, sent once the file holds it
        FControleur->PreparerEnvoi = [this, preparer = PreparationEnvoiCommandesAuxConsoles(AInterlocuteur)](const QByteArray& AFlux) {
            // Two stages: the outer call gets the sending ready, the inner one sends and then
            // notes. A scenario that sees the new journal therefore knows that the sending call
            // has already returned. The preparer is built once, with the controller, and serves
            // each later flow.
            return [this, envoyer = preparer(AFlux)] {
                envoyer();
                Noter();
            };
        };
        // The base gets a plain pointer while FControleur holds the reference, which is why the
        // destructor has to take the controller off again.
        ABase->SetControleur(FControleur.Get(), nullptr);
        ABase->SetVerrouillee(true);
    }
    ~TFamillesControleurEssai()
    {
        // Done before the members go: the base would otherwise keep a pointer to a controller this
        // object no longer holds, whose callback also uses this object.
        FBase->SetControleur(nullptr, nullptr);
    }

    // "famille <nom>", "rubrique <famille> <nom>", "relation <login> <famille> <rubrique>",
    // "pays <code> <nom> <nationalité>", "region <nom>", "ville <nom> [login qui y habite]";
    // False for another line.
    static bool LireLigne(TBaseXiUTI* ATables, const QStringList& AMots)
    {
        // An empty list gives an empty word here and falls through to False. Lines must come in
        // order of dependence, a family before its headings and both before a relation, since
        // names are looked up in what the tables already hold.
        const QString m = AMots.value(0);
        if (m == QLatin1String("famille") && AMots.size() >= 2) {
            TypeFamilleBU f{};
            f.GUID = TGUID::Creer();
            f.Nom = AMots[1];
            f.GenresFamilles = {TypeGenreFamilleBU::GFBU_Utilisateur};
            return ATables->XiFamilleBU()->CreerAvecControle(f) != 0;
        }
        if (m == QLatin1String("rubrique") && AMots.size() >= 3) {
            TypeSousFamilleBU s{};
            s.GUID = TGUID::Creer();
            s.Nom = AMots[2];
            // An unknown family gives 0, and the && below then stops before a heading is created.
            s.NumeroFamille = Famille(ATables, AMots[1]);
            return s.NumeroFamille && ATables->XiSousFamilleBU()->CreerAvecControle(s) != 0;
        }
        if (m == QLatin1String("relation") && AMots.size() >= 4) {
            TypeRelationFamilleBU r{};
            r.NumeroElement = Utilisateur(ATables, AMots[1]);
            r.NumeroFamille = Famille(ATables, AMots[2]);
            // The heading is searched within its family, so two families may each have a heading
            // "Autres" without the relation going to the wrong one.
            r.NumeroSousFamille = Rubrique(ATables, r.NumeroFamille, AMots[3]);
            return r.NumeroElement && r.NumeroSousFamille && ATables->XiRelationFamilleBU()->CreerAvecControle(r) != 0;
        }
        if (m == QLatin1String("pays") && AMots.size() >= 4) {
            TypePaysBU p{};
            p.Code = AMots[1];
            p.Nom = AMots[2];
            p.Nationalite = AMots[3];
            return ATables->XiPaysBU()->CreerAvecControle(p) != 0;
        }
        if (m == QLatin1String("region") && AMots.size() >= 2) {
            TypeRegionBU r{};
            r.Nom = AMots[1];
            return ATables->XiRegionBU()->CreerAvecControle(r) != 0;
        }
        if (m == QLatin1String("ville") && AMots.size() >= 2) {
            TypeVilleBU v{};
            v.Nom = AMots[1];
            // The town comes first because the user's row stores its number. With an unknown login
            // the line answers False although the town's creation has already been attempted.
            const uint32_t n = ATables->XiVilleBU()->CreerAvecControle(v);
            if (AMots.size() >= 3) {
                const uint32_t u = Utilisateur(ATables, AMots[2]);
                TypeUtilisateur t{};
                if (!u || !ATables->XiUtilisateur()->TryGetArticle(u, t)) return false;
                t.NumeroVille = n;
                ATables->XiUtilisateur()->ModifierAvecControle(u, t);
            }
            return n != 0;
        }
        return false;
    }

private:
    // Linear search by name: the first match wins if two families share it, and 0 means none.
    static uint32_t Famille(TBaseXiUTI* T, const QString& ANom)
    {
        for (uint32_t n : T->XiFamilleBU()->GetNumerosArticles())
            if (T->RequetesVisuFamilleBU()->NomFamille(n) == ANom) return n;
        return 0;
    }
    static uint32_t Rubrique(TBaseXiUTI* T, uint32_t AFamille, const QString& ANom)
    {
        for (uint32_t n : T->XiSousFamilleBU()->GetSousFamillesDeFamille(AFamille))
            if (T->RequetesVisuFamilleBU()->NomSousFamille(n) == ANom) return n;
        return 0;
    }
    static uint32_t Utilisateur(TBaseXiUTI* T, const QString& ALogin)
    {
        for (uint32_t n : T->XiUtilisateur()->GetNumerosArticles()) {
            TypeUtilisateur u{};
            if (T->XiUtilisateur()->TryGetArticle(n, u) && u.SecretAuthentification.Login.EnClair() == ALogin) return n;
        }
        return 0;
    }
    // The calls so far and the base after them: "famille <nom>: <rubrique>, ...", "relations N",
    // "villes a, b".
    void Noter()
    {
        QStringList l;
        // The list of calls grows as long as the object lives, while the file is truncated at each
        // writing: the journal shows the calls recorded so far but just the latest state of the
        // tables.
        l << QStringLiteral("appels ") + FAppels.Appels.join(u',');
        for (uint32_t f : FTables->XiFamilleBU()->GetNumerosArticles()) {
            QStringList r;
            for (uint32_t s : FTables->XiSousFamilleBU()->GetSousFamillesDeFamille(f)) r << FTables->RequetesVisuFamilleBU()->NomSousFamille(s);
            // Both strings go in a single arg call, so a "%2" inside a family's name is not taken
            // for a place to fill.
            l << QStringLiteral("famille %1: %2").arg(FTables->RequetesVisuFamilleBU()->NomFamille(f), r.join(QStringLiteral(", ")));
        }
        l << QStringLiteral("relations %1").arg(FTables->XiRelationFamilleBU()->NbArticles());
        l << QStringLiteral("villes ") + TBancNoms(FTables->XiVilleBU()).join(QStringLiteral(", "));
        QFile f(FJournal);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write((l.join(u'\n') + u'\n').toUtf8());
    }
    template <typename R>
    static QStringList TBancNoms(TXiClientServeur<R>* ATable)
    {
        QStringList r;
        for (uint32_t n : ATable->GetNumerosArticles()) {
            R a{};
            if (ATable->TryGetArticle(n, a)) r << a.Nom;
        }
        return r;
    }

    TBaseXiUTI* FTables;
    TNetBaseUTI* FBase;
    QString FJournal;
    // Declared before FServices, which receives its address: members are destroyed in reverse
    // order, so the call list outlives the services that write to it.
    TJournalServicesFactices FAppels;
    std::unique_ptr<TServicesFamillesGeographieEssai> FServices;
    RefPtr<TControleurCommandesFichier> FControleur;
};
