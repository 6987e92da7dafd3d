#pragma once
// What the tests of the families, headings and places screens share: a user base whose services
// run over its own tables, its manager, the message boxes read instead of shown, and the typing
// of texts into the in-place editors a list opens.
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlaceEssai_test.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "baseutilisateurs/ServicesFamillesGeographieEssai_testsupport.h"
#include "servers/ServeursEssai_testsupport.h"
#include "testing/BoitesRelevees.h"

#include <QApplication>
#include <QTest>
#include <memory>

struct TBancFamillesBU
{
    TBaseUTIAvecFamillesGeographie B;
    RefPtr<TGestionBaseUtilisateursEssai> Gestion{NewObject<TGestionBaseUtilisateursEssai>(B.Base.get())};
    RefPtr<TBoitesRelevees> Boites{NouvellesBoitesRelevees(&TBoitesRelevees::TitreSiPresentEtMessage, mrYes)};
    RefPtr<TPileGestionMessageSimple> Pile{NewObject<TPileGestionMessageSimple>(Boites.Get())};
    TExtensionEssai<IPileGestionMessageSimple> ExtensionBoites{Pile.Get()};

    TBaseXiUTI* Base() const { return B.Base.get(); }
    QStringList Appels() const { return B.Journal.Appels; }
    void OublierAppels() { B.Journal.Appels.clear(); }
    // The names of a table's articles, in the order of their numbers.
    template <typename R>
    static QStringList Noms(TXiClientServeur<R>* ATable)
    {
        QStringList r;
        for (uint32_t n : ATable->GetNumerosArticles()) {
            R a{};
            if (ATable->TryGetArticle(n, a)) r << a.Nom;
        }
        return r;
    }
};

// Each text typed in turn, then Enter, into the editors the action opens (an empty text leaves
// the editor empty); an editor still open at the end is abandoned. False when fewer editors opened.
inline bool TaperDansEditeurs(const QStringList& ATextes, const std::function<void()>& AAction)
{
    using namespace EssaiEdition;
    TScenario scenario;
    for (const QString& t : ATextes)
        scenario.Puis(
            [t] {
                Editeur()->selectAll();
                Editeur()->del();
                if (!t.isEmpty()) QTest::keyClicks(Editeur(), t);
                QTest::keyClick(Editeur(), Qt::Key_Return);
            },
            [] { return Editeur() != nullptr; });
    // some ticks after the last Enter, so that what it validated is done first
    scenario.Puis([] {
        if (EditeurEnPlaceOuvert()) TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esAnnulation);
    }, [n = std::make_shared<int>(0)] { return ++*n > 25; });
    AAction();
    for (int i = 0; i < 300 && !scenario.Fini(); ++i) QTest::qWait(10);
    QApplication::processEvents();
    return scenario.Fini();
}
