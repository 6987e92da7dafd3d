// Multicast invokers of both kinds, interface and method type, on one table of cases; the
// managers' cache; subscribers that leave or go away while a call is being delivered.
#include "communication/GestionnaireInvocateursMultiples.h"
#include <QStringList>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

#define VW_SERVICE_IAbonneEssai(METHODE)                                                     \
    METHODE(void, Noter, (int32_t, AValeur))                                                 \
    METHODE(void, Traiter, (const QString&, ATexte), (bool&, ATraite))                        \
    METHODE(QString, Nommer, (const QString&, APrefixe), (int32_t&, ARang))
VW_SERVICE_INVOCABLE(IAbonneEssai, "{6A3E2B71-4C0D-4E8F-9B12-7D5C3A1E0F42}", VW_SERVICE_IAbonneEssai)

namespace {

using G = TypeGestionExceptionInvocationMultiple;
using TEvenementEssai = TMethode<void(int32_t)>;

class TAbonneEssai : public TAvecInterfaces<TObjetInterfacable, IAbonneEssai>
{
    VW_CLASS(TAbonneEssai, TObjetInterfacable)
public:
    TAbonneEssai(QString ANom, QStringList* AJournal, int32_t* ADetruits)
        : inherited(true), FNom(std::move(ANom)), FJournal(AJournal), FDetruits(ADetruits) {}
    ~TAbonneEssai() override
    {
        ++*FDetruits;
        if (ALaDestruction) ALaDestruction();
    }

    void Noter(int32_t AValeur) override
    {
        FJournal->append(FNom + QString::number(AValeur));
        if (Reaction) Reaction(AValeur);
    }
    void Traiter(const QString& ATexte, bool& ATraite) override
    {
        FJournal->append(FNom + ATexte + (ATraite ? "+" : "-"));
        ATraite = true;
    }
    QString Nommer(const QString& APrefixe, int32_t& ARang) override
    {
        FJournal->append(FNom + QString::number(ARang));
        return APrefixe + FNom + QString::number(ARang++);
    }
    void SurNoter(int32_t AValeur) { Noter(AValeur); }

    std::function<void(int32_t)> Reaction;
    std::function<void()> ALaDestruction;

private:
    QString FNom;
    QStringList* FJournal;
    int32_t* FDetruits;
};

// One invoker of either kind, driven the same way by the table.
class TBanc
{
public:
    virtual ~TBanc() = default;
    virtual bool Abonner(TAbonneEssai* A, bool AEnPremier = false) = 0;
    virtual bool Desabonner(TAbonneEssai* A) = 0;
    virtual void DesabonnerTout() = 0;
    virtual int32_t Nombre() = 0;
    virtual void Appeler(int32_t AValeur) = 0;
    virtual void Suspendre() = 0;
    virtual void Reprendre() = 0;
    // Two requests for the type, from one manager, give one invoker.
    virtual bool PartageParGestionnaire() = 0;
};

class TBancInterface : public TBanc
{
public:
    explicit TBancInterface(G AMode) : FInvocateur(TInvocateurMultiple::CreerPourType<IAbonneEssai>(AMode)) {}
    bool Abonner(TAbonneEssai* A, bool AEnPremier) override { return FInvocateur->Abonner(A, AEnPremier); }
    bool Desabonner(TAbonneEssai* A) override { return FInvocateur->Desabonner(A); }
    void DesabonnerTout() override { FInvocateur->DesabonnerTout(); }
    int32_t Nombre() override { return FInvocateur->NombreAbonnes(); }
    void Appeler(int32_t AValeur) override { FInvocateur->Invoquer()->Noter(AValeur); }
    void Suspendre() override { FInvocateur->Suspendre(); }
    void Reprendre() override { FInvocateur->Reprendre(); }
    bool PartageParGestionnaire() override
    {
        TGestionnaireInvocateursMultiples gestionnaire(G::geiAbandonner);
        const RefPtr<IInterface> parType = gestionnaire.GetInvocateur(InfoTypeAbonne<IAbonneEssai>());
        // a second type record of the same interface: only the GUID is shared
        const TInfoTypeAbonne autreType = *InfoTypeAbonne<IAbonneEssai>();
        const RefPtr<IInterface> parGuid = gestionnaire.GetInvocateur(&autreType);
        const RefPtr<IInterface> parDescription = gestionnaire.GetInvocateurPourInfoService(DescriptionDe<IAbonneEssai>().Get());
        return parType && parType == parGuid && parType == parDescription &&
               gestionnaire.GetInvocateur<IAbonneEssai>().Get() ==
                   gestionnaire.GetInvocateur<IAbonneEssai>().Get();
    }

private:
    RefPtr<IInvocateurMultiple<IAbonneEssai>> FInvocateur;
};

class TBancMethode : public TBanc
{
public:
    explicit TBancMethode(G AMode) : FInvocateur(TInvocateurMultiple::CreerPourType<TEvenementEssai>(AMode)) {}
    bool Abonner(TAbonneEssai* A, bool AEnPremier) override
    {
        return FInvocateur->Abonner(Methode<&TAbonneEssai::SurNoter>(A), AEnPremier);
    }
    bool Desabonner(TAbonneEssai* A) override { return FInvocateur->Desabonner(Methode<&TAbonneEssai::SurNoter>(A)); }
    void DesabonnerTout() override { FInvocateur->DesabonnerTout(); }
    int32_t Nombre() override { return FInvocateur->NombreAbonnes(); }
    void Appeler(int32_t AValeur) override { FInvocateur->Invoquer()(AValeur); }
    void Suspendre() override { FInvocateur->Suspendre(); }
    void Reprendre() override { FInvocateur->Reprendre(); }
    bool PartageParGestionnaire() override
    {
        TGestionnaireInvocateursMultiples gestionnaire(G::geiAbandonner);
        const RefPtr<IInvocateurMultiple<TEvenementEssai>> a = gestionnaire.GetInvocateur<TEvenementEssai>();
        return a && a.Get() == gestionnaire.GetInvocateur<TEvenementEssai>().Get() &&
               gestionnaire.GetInvocateur<TMethode<void(bool&)>>().Get() != nullptr;
    }

private:
    RefPtr<IInvocateurMultiple<TEvenementEssai>> FInvocateur;
};

// The subscribers a, b, c of a case, with their journal. Method subscribers are raw pointers:
// the case keeps its objects alive.
struct TScene
{
    TBanc& Banc;
    QStringList Journal;
    int32_t Detruits = 0;
    RefPtr<TAbonneEssai> a, b, c;
    explicit TScene(TBanc& ABanc) : Banc(ABanc)
    {
        a = RefPtr<TAbonneEssai>(NewObject<TAbonneEssai>("a", &Journal, &Detruits));
        b = RefPtr<TAbonneEssai>(NewObject<TAbonneEssai>("b", &Journal, &Detruits));
        c = RefPtr<TAbonneEssai>(NewObject<TAbonneEssai>("c", &Journal, &Detruits));
    }
    void AbonnerTous()
    {
        Banc.Abonner(a.Get());
        Banc.Abonner(b.Get());
        Banc.Abonner(c.Get());
    }
};

struct Cas
{
    const char* nom;
    G mode;
    std::function<void(TScene&)> scenario;
    QStringList attendu;
    const char* exception;   // message the caller receives, or nil
};

} // namespace

TEST(InvocateurMultiple, CasDeDiffusion)
{
    const Cas cas[] = {
        {"aucun abonné", G::geiAbandonner, [](TScene& s) { s.Banc.Appeler(1); }, {}, nullptr},
        {"doublon refusé", G::geiAbandonner,
         [](TScene& s) {
             EXPECT_TRUE(s.Banc.Abonner(s.a.Get()));
             EXPECT_FALSE(s.Banc.Abonner(s.a.Get()));
             EXPECT_EQ(s.Banc.Nombre(), 1);
             s.Banc.Appeler(1);
         },
         {"a1"}, nullptr},
        {"en premier", G::geiAbandonner,
         [](TScene& s) {
             s.Banc.Abonner(s.a.Get());
             s.Banc.Abonner(s.b.Get(), true);
             s.Banc.Appeler(1);
         },
         {"b1", "a1"}, nullptr},
        {"trois, le deuxième lève, abandonner", G::geiAbandonner,
         [](TScene& s) {
             s.b->Reaction = [](int32_t) { throw EConvertError("refus de b"); };
             s.AbonnerTous();
             s.Banc.Appeler(1);
         },
         {"a1", "b1"}, "refus de b"},
        {"trois, le deuxième lève, poursuivre", G::geiPoursuivre,
         [](TScene& s) {
             s.b->Reaction = [](int32_t) { throw EConvertError("refus de b"); };
             s.AbonnerTous();
             s.Banc.Appeler(1);
         },
         {"a1", "b1", "c1"}, nullptr},
        {"appel imbriqué : les abonnés restants d'abord", G::geiAbandonner,
         [](TScene& s) {
             s.a->Reaction = [&](int32_t v) {
                 if (v == 1) s.Banc.Appeler(2);
             };
             s.AbonnerTous();
             s.Banc.Appeler(1);
         },
         {"a1", "b1", "c1", "a2", "b2", "c2"}, nullptr},
        {"appel imbriqué depuis le deuxième : le troisième d'abord", G::geiAbandonner,
         [](TScene& s) {
             s.b->Reaction = [&](int32_t v) {
                 if (v < 3) s.Banc.Appeler(v + 1);
             };
             s.AbonnerTous();
             s.Banc.Appeler(1);
         },
         {"a1", "b1", "c1", "a2", "b2", "c2", "a3", "b3", "c3"}, nullptr},
        {"appel imbriqué, puis un restant de l'appel extérieur lève", G::geiAbandonner,
         [](TScene& s) {
             s.a->Reaction = [&](int32_t v) {
                 if (v == 1) s.Banc.Appeler(2);
             };
             s.b->Reaction = [](int32_t v) {
                 if (v == 1) throw Exception("refus de b");
             };
             s.AbonnerTous();
             s.Banc.Appeler(1);
         },
         {"a1", "b1", "a2", "b2", "c2"}, "refus de b"},
        {"appel imbriqué en échec : l'exception revient à l'appel imbriqué", G::geiAbandonner,
         [](TScene& s) {
             s.a->Reaction = [&](int32_t v) {
                 if (v != 1) return;
                 try {
                     s.Banc.Appeler(2);
                 } catch (const Exception& e) {
                     s.Journal.append("vu:" + e.Message());
                 }
             };
             s.c->Reaction = [](int32_t v) {
                 if (v == 2) throw Exception("refus de c");
             };
             s.AbonnerTous();
             s.Banc.Appeler(1);
         },
         {"a1", "b1", "c1", "a2", "b2", "c2", "vu:refus de c"}, nullptr},
        {"suspendu deux fois, repris une fois", G::geiAbandonner,
         [](TScene& s) {
             s.Banc.Abonner(s.a.Get());
             s.Banc.Suspendre();
             s.Banc.Suspendre();
             s.Banc.Reprendre();
             s.Banc.Appeler(1);
             s.Banc.Reprendre();
             s.Banc.Appeler(2);
         },
         {"a2"}, nullptr},
        {"désabonné pendant la livraison : plus appelé", G::geiAbandonner,
         [](TScene& s) {
             s.a->Reaction = [&](int32_t) { s.Banc.Desabonner(s.b.Get()); };
             s.AbonnerTous();
             s.Banc.Appeler(1);
             s.Banc.Appeler(2);
         },
         {"a1", "c1", "a2", "c2"}, nullptr},
        {"désabonné et réabonné pendant la livraison : pas de cet appel", G::geiAbandonner,
         [](TScene& s) {
             s.a->Reaction = [&](int32_t v) {
                 if (v != 1) return;
                 s.Banc.Desabonner(s.c.Get());
                 s.Banc.Abonner(s.c.Get());
             };
             s.AbonnerTous();
             s.Banc.Appeler(1);
             s.Banc.Appeler(2);
         },
         {"a1", "b1", "a2", "b2", "c2"}, nullptr},
        {"abonné pendant la livraison : pas de cet appel, des suivants", G::geiAbandonner,
         [](TScene& s) {
             s.a->Reaction = [&](int32_t v) {
                 if (v == 1) s.Banc.Abonner(s.c.Get());
             };
             s.Banc.Abonner(s.a.Get());
             s.Banc.Abonner(s.b.Get());
             s.Banc.Appeler(1);
             s.Banc.Appeler(2);
         },
         {"a1", "b1", "a2", "b2", "c2"}, nullptr},
        {"tout désabonné pendant la livraison", G::geiAbandonner,
         [](TScene& s) {
             s.b->Reaction = [&](int32_t) { s.Banc.DesabonnerTout(); };
             s.AbonnerTous();
             s.Banc.Appeler(1);
             EXPECT_EQ(s.Banc.Nombre(), 0);
             s.Banc.Appeler(2);
         },
         {"a1", "b1"}, nullptr},
        {"désabonné par un appel imbriqué : ni de cet appel ni de l'extérieur", G::geiAbandonner,
         [](TScene& s) {
             s.a->Reaction = [&](int32_t v) {
                 if (v == 1) s.Banc.Appeler(2);
             };
             s.b->Reaction = [&](int32_t v) {
                 if (v == 2) s.Banc.Desabonner(s.c.Get());
             };
             s.AbonnerTous();
             s.Banc.Appeler(1);
             s.Banc.Appeler(3);
         },
         {"a1", "b1", "c1", "a2", "b2", "a3", "b3"}, nullptr},
        {"désabonné par le dernier d'un appel imbriqué, l'extérieur n'ayant plus rien à livrer", G::geiAbandonner,
         [](TScene& s) {
             s.c->Reaction = [&](int32_t v) {
                 if (v == 1) s.Banc.Appeler(2);
                 if (v == 2) s.Banc.Desabonner(s.a.Get());
             };
             s.AbonnerTous();
             s.Banc.Appeler(1);
             s.Banc.Appeler(3);
         },
         {"a1", "b1", "c1", "a2", "b2", "c2", "b3", "c3"}, nullptr},
        {"même type, même invocateur", G::geiAbandonner,
         [](TScene& s) { EXPECT_TRUE(s.Banc.PartageParGestionnaire()); }, {}, nullptr},
    };
    for (const bool parInterface : {true, false}) {
        for (const Cas& c : cas) {
            std::unique_ptr<TBanc> banc;
            if (parInterface) banc = std::make_unique<TBancInterface>(c.mode);
            else banc = std::make_unique<TBancMethode>(c.mode);
            TScene scene(*banc);
            const char* genre = parInterface ? "interface" : "méthode";
            QString recue;
            try {
                c.scenario(scene);
            } catch (const Exception& e) {
                recue = e.Message();
            }
            EXPECT_EQ(scene.Journal.join(' ').toStdString(), c.attendu.join(' ').toStdString()) << genre << " : " << c.nom;
            EXPECT_EQ(recue.toStdString(), c.exception ? c.exception : "") << genre << " : " << c.nom;
            // the invoker lets go of its subscribers while the scene whose counter they increment lives
            banc.reset();
        }
    }
}

TEST(InvocateurMultiple, UnAbonneQuiPartPendantSonAppelVitJusquAuBout)
{
    // the last reference to a subscriber goes while it is being called: it is freed afterwards
    RefPtr<IInvocateurMultiple<IAbonneEssai>> invocateur = TInvocateurMultiple::CreerPourType<IAbonneEssai>();
    QStringList journal;
    int32_t detruits = 0;
    auto* a = NewObject<TAbonneEssai>("a", &journal, &detruits);
    auto* b = NewObject<TAbonneEssai>("b", &journal, &detruits);
    invocateur->Abonner(b, false);
    invocateur->Abonner(a, false);
    a->Reaction = [&](int32_t) {
        invocateur->Desabonner(a);
        journal.append(detruits == 0 ? "vivant" : "détruit");
    };
    invocateur->Invoquer()->Noter(1);
    EXPECT_EQ(journal, QStringList({"b1", "a1", "vivant"}));
    EXPECT_EQ(detruits, 1);

    // the last reference to the invoker goes while it delivers (a method value holds none):
    // the call ends soundly, then the invoker and its subscribers go
    RefPtr<IInvocateurMultiple<TEvenementEssai>> evenement = TInvocateurMultiple::CreerPourType<TEvenementEssai>();
    evenement->Abonner(Methode<&TAbonneEssai::SurNoter>(b), false);
    RefPtr<TAbonneEssai> c(NewObject<TAbonneEssai>("c", &journal, &detruits));
    evenement->Abonner(Methode<&TAbonneEssai::SurNoter>(c.Get()), false);
    b->Reaction = [&](int32_t) { evenement = nullptr; };
    const TEvenementEssai diffuseur = evenement->Invoquer();
    journal.clear();
    diffuseur(2);
    EXPECT_EQ(journal, QStringList({"b2", "c2"}));
    EXPECT_FALSE(evenement);
    invocateur = nullptr;   // b's last reference
    EXPECT_EQ(detruits, 2);
}

TEST(InvocateurMultiple, LInvocateurLachePendantUnAppelFaitParUnPointeurNuVitJusquAuBout)
{
    // the caller holds no reference (a proxy whose binding a subscriber undoes), the subscriptions
    // are the subscribers' only references: the first drops the invoker, the second removes the third
    RefPtr<IInvocateurMultiple<IAbonneEssai>> invocateur = TInvocateurMultiple::CreerPourType<IAbonneEssai>();
    QStringList journal;
    int32_t detruits = 0;
    auto* a = NewObject<TAbonneEssai>("a", &journal, &detruits);
    auto* b = NewObject<TAbonneEssai>("b", &journal, &detruits);
    auto* c = NewObject<TAbonneEssai>("c", &journal, &detruits);
    for (TAbonneEssai* x : {a, b, c}) invocateur->Abonner(x, false);
    a->Reaction = [&](int32_t) { invocateur = nullptr; };
    b->Reaction = [&](int32_t) {
        journal.append(invocateur ? "gardé" : "lâché");
    };
    IAbonneEssai* diffuseur = invocateur->Invoquer().Get();
    diffuseur->Noter(1);
    EXPECT_EQ(journal, QStringList({"a1", "b1", "lâché", "c1"}));
    EXPECT_FALSE(invocateur);
    EXPECT_EQ(detruits, 3);   // the invoker went once the call ended, and its subscribers with it

    // the same subscribers kept by an invoker that a call leaves alive: the one removed during the
    // call lives until the call ends, and is not called
    RefPtr<IInvocateurMultiple<IAbonneEssai>> garde = TInvocateurMultiple::CreerPourType<IAbonneEssai>();
    journal.clear();
    detruits = 0;
    a = NewObject<TAbonneEssai>("a", &journal, &detruits);
    b = NewObject<TAbonneEssai>("b", &journal, &detruits);
    c = NewObject<TAbonneEssai>("c", &journal, &detruits);
    for (TAbonneEssai* x : {a, b, c}) garde->Abonner(x, false);
    b->Reaction = [&](int32_t) {
        garde->Desabonner(c);
        journal.append(detruits == 0 ? "c vivant" : "c détruit");
    };
    garde->Invoquer()->Noter(1);
    EXPECT_EQ(journal, QStringList({"a1", "b1", "c vivant"}));
    EXPECT_EQ(detruits, 1);
    EXPECT_EQ(garde->NombreAbonnes(), 2);
    garde = nullptr;
    EXPECT_EQ(detruits, 3);
}

TEST(InvocateurMultiple, UnAbonneVenuEtRepartiPendantUnAppelQuiNeLeLivrePasEstLibereAussitot)
{
    // the passer-by, held by its subscription only, is in no list a running call copied: nothing
    // keeps it once removed, even while a call that began before it goes on (a dialog opened by a
    // subscriber may run for long)
    RefPtr<IInvocateurMultiple<IAbonneEssai>> invocateur = TInvocateurMultiple::CreerPourType<IAbonneEssai>();
    QStringList journal;
    int32_t detruits = 0;
    RefPtr<TAbonneEssai> a(NewObject<TAbonneEssai>("a", &journal, &detruits));
    invocateur->Abonner(a.Get(), false);
    for (const bool imbrique : {false, true}) {
        SCOPED_TRACE(imbrique);
        journal.clear();
        detruits = 0;
        a->Reaction = [&](int32_t v) {
            if (v != 1) return;
            auto* passant = NewObject<TAbonneEssai>("p", &journal, &detruits);
            invocateur->Abonner(passant, false);
            // a call made meanwhile copies it, and ends before it leaves
            if (imbrique) invocateur->Invoquer()->Noter(2);
            invocateur->Desabonner(passant);
            journal.append(detruits == 1 ? "p libéré" : "p gardé");
        };
        invocateur->Invoquer()->Noter(1);
        EXPECT_EQ(journal, imbrique ? QStringList({"a1", "a2", "p2", "p libéré"}) : QStringList({"a1", "p libéré"}));
        EXPECT_EQ(detruits, 1);
    }
    // let go while the counter its subscribers write to lives
    invocateur = nullptr;
}

TEST(InvocateurMultiple, UnAbonneLibereALaFinDUnAppelImbriqueQuiDesabonneEnPartantEstSur)
{
    // d, the outer call's last, makes a nested call after subscribing p; p leaves during it and is
    // freed when it ends, and p's destructor removes a, which the outer call's copy still holds
    RefPtr<IInvocateurMultiple<IAbonneEssai>> invocateur = TInvocateurMultiple::CreerPourType<IAbonneEssai>();
    QStringList journal;
    int32_t detruits = 0;
    auto* a = NewObject<TAbonneEssai>("a", &journal, &detruits);   // held by its subscription only
    RefPtr<TAbonneEssai> d(NewObject<TAbonneEssai>("d", &journal, &detruits));
    invocateur->Abonner(a, false);
    invocateur->Abonner(d.Get(), false);
    d->Reaction = [&](int32_t v) {
        if (v != 1) return;
        auto* p = NewObject<TAbonneEssai>("p", &journal, &detruits);
        p->Reaction = [&invocateur, p](int32_t) { invocateur->Desabonner(p); };
        p->ALaDestruction = [&] {
            journal.append("p détruit");
            invocateur->Desabonner(a);
        };
        invocateur->Abonner(p, false);
        invocateur->Invoquer()->Noter(2);
        journal.append("fin de 2");
    };
    invocateur->Invoquer()->Noter(1);
    EXPECT_EQ(detruits, 2);   // a too, once the outer call ended
    invocateur->Invoquer()->Noter(3);
    EXPECT_EQ(journal, QStringList({"a1", "d1", "a2", "d2", "p2", "p détruit", "fin de 2", "d3"}));
    EXPECT_EQ(invocateur->NombreAbonnes(), 1);
    invocateur = nullptr;   // while the counter d writes to lives
}

TEST(InvocateurMultiple, LesArgumentsVarSontPartagesEtLaFileCommune)
{
    // a var argument seen and changed by each subscriber in turn, then by the caller
    QStringList journal;
    int32_t detruits = 0;
    RefPtr<IInvocateurMultiple<IAbonneEssai>> i = TInvocateurMultiple::CreerPourType<IAbonneEssai>();
    RefPtr<TAbonneEssai> a(NewObject<TAbonneEssai>("a", &journal, &detruits));
    RefPtr<TAbonneEssai> b(NewObject<TAbonneEssai>("b", &journal, &detruits));
    i->Abonner(a.Get(), false);
    i->Abonner(b.Get(), false);
    bool traite = false;
    i->Invoquer()->Traiter("x", traite);
    EXPECT_TRUE(traite);
    EXPECT_EQ(journal, QStringList({"ax-", "bx+"}));

    // two invokers on one queue: a notification of the second, made from a delivery of the
    // first, waits for the first call's remaining deliveries
    journal.clear();
    TPileInvocationsMultiples pile;
    RefPtr<IInvocateurMultiple<IAbonneEssai>> premier =
        TInvocateurMultiple::CreerPourType<IAbonneEssai>(G::geiAbandonner, &pile, false);
    RefPtr<IInvocateurMultiple<TEvenementEssai>> second =
        TInvocateurMultiple::CreerPourType<TEvenementEssai>(G::geiAbandonner, &pile, false);
    premier->Abonner(a.Get(), false);
    premier->Abonner(b.Get(), false);
    second->Abonner(Methode<&TAbonneEssai::SurNoter>(b.Get()), false);
    a->Reaction = [&](int32_t v) {
        if (v == 1) second->Invoquer()(7);
    };
    premier->Invoquer()->Noter(1);
    EXPECT_EQ(journal, QStringList({"a1", "b1", "b7"}));

    // the same from the last subscriber, with a list short enough for the call's own copy and a
    // longer one: both keep the order
    for (const int32_t nombre : {3, 40}) {
        journal.clear();
        TPileInvocationsMultiples commune;
        RefPtr<IInvocateurMultiple<TEvenementEssai>> un =
            TInvocateurMultiple::CreerPourType<TEvenementEssai>(G::geiAbandonner, &commune, false);
        RefPtr<IInvocateurMultiple<IAbonneEssai>> deux =
            TInvocateurMultiple::CreerPourType<IAbonneEssai>(G::geiAbandonner, &commune, false);
        std::vector<RefPtr<TAbonneEssai>> abonnes;
        QStringList attendu;
        for (int32_t k = 0; k < nombre; ++k) {
            abonnes.emplace_back(NewObject<TAbonneEssai>(QString::number(k) + ":", &journal, &detruits));
            un->Abonner(Methode<&TAbonneEssai::SurNoter>(abonnes.back().Get()), false);
            attendu.append(QString::number(k) + ":1");
        }
        deux->Abonner(a.Get(), false);
        attendu.append("a8");
        abonnes[0]->Reaction = [&](int32_t v) {
            if (v == 1) deux->Invoquer()->Noter(8);
        };
        a->Reaction = [&](int32_t v) {
            if (v == 8) un->Invoquer()(2);
        };
        for (int32_t k = 0; k < nombre; ++k) attendu.append(QString::number(k) + ":2");
        un->Invoquer()(1);
        EXPECT_EQ(journal, attendu) << nombre;
        a->Reaction = {};
    }
}

// A method with a result and a var argument, delivered at once (a list short enough for the call's
// own copy, and a longer one) and through the queue (called from a delivery of another invoker on
// the same queue that has a delivery left): each subscriber sees the caller's value and the rank
// the one before left, and the caller gets the last result.
TEST(InvocateurMultiple, UnResultatEtUnArgumentVarParLaFileOuDirectement)
{
    for (const int32_t nombre : {3, 40}) {
        for (const bool parLaFile : {false, true}) {
            SCOPED_TRACE(testing::Message() << nombre << (parLaFile ? " par la file" : " directement"));
            QStringList journal;
            int32_t detruits = 0;
            TPileInvocationsMultiples commune;
            RefPtr<IInvocateurMultiple<IAbonneEssai>> i =
                TInvocateurMultiple::CreerPourType<IAbonneEssai>(G::geiAbandonner, &commune, false);
            std::vector<RefPtr<TAbonneEssai>> abonnes;
            QStringList attendu;
            for (int32_t k = 0; k < nombre; ++k) {
                abonnes.emplace_back(NewObject<TAbonneEssai>(QStringLiteral("s%1:").arg(k), &journal, &detruits));
                i->Abonner(abonnes.back().Get(), false);
                attendu.append(QStringLiteral("s%1:%2").arg(k).arg(10 + k));
            }
            int32_t rang = 10;
            QString resultat;
            const auto appeler = [&] { resultat = i->Invoquer()->Nommer(QStringLiteral(">"), rang); };
            RefPtr<IInvocateurMultiple<TEvenementEssai>> declencheur =
                TInvocateurMultiple::CreerPourType<TEvenementEssai>(G::geiAbandonner, &commune, false);
            RefPtr<TAbonneEssai> t(NewObject<TAbonneEssai>("t", &journal, &detruits));
            RefPtr<TAbonneEssai> u(NewObject<TAbonneEssai>("u", &journal, &detruits));
            if (parLaFile) {
                declencheur->Abonner(Methode<&TAbonneEssai::SurNoter>(t.Get()), false);
                declencheur->Abonner(Methode<&TAbonneEssai::SurNoter>(u.Get()), false);
                t->Reaction = [&](int32_t) { appeler(); };
                // u's delivery, left by the first call, goes before the second call's
                attendu = QStringList({"t0", "u0"}) + attendu;
                declencheur->Invoquer()(0);
            } else {
                appeler();
            }
            EXPECT_EQ(journal, attendu);
            EXPECT_EQ(rang, 10 + nombre);
            EXPECT_EQ(resultat, QStringLiteral(">s%1:%2").arg(nombre - 1).arg(10 + nombre - 1));
        }
    }
}

TEST(InvocateurMultiple, UneInterfaceSansDeclarationLocaleEstRefusee)
{
    RefPtr<TInfoServiceInvocable> etrangere = DescriptionDe<IAbonneEssai>();
    etrangere->GuidService = TGUID::Parse("{00000000-1111-2222-3333-444444444444}");
    EXPECT_THROW(TInvocateurMultiple::CreerPourInfoService(etrangere.Get(), G::geiAbandonner), Exception);
    // an object that lacks the interface cannot subscribe to it
    RefPtr<IInterface> brut = TInvocateurMultiple::CreerPourInfoService(DescriptionDe<IAbonneEssai>().Get(), G::geiAbandonner);
    auto* invocateur = dynamic_cast<TObjInvocateurMultipleInterface*>(brut.Get());
    ASSERT_NE(invocateur, nullptr);
    RefPtr<TInfoServiceInvocable> sansInterface(NewObject<TInfoServiceInvocable>());
    EXPECT_THROW(invocateur->AbonnerInterface(static_cast<IInfoServiceInvocable*>(sansInterface.Get()), false), EIntfCastError);
}
