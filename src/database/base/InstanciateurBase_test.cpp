// The base instantiator: the pieces it gives a base, publishing one base at a time on the
// interlocutors, withdrawing it when the base is reset, and bases of another kind left alone.
#include "communication/Interlocuteur.h"
#include "database/base/NetBaseEssai_testsupport.h"
#include "testing/MessageException.h"
#include <gtest/gtest.h>

namespace {

// Compares identifiers rather than pointers, skips null entries and looks only in A's list, so it
// answers for the link as A sees it.
bool Relies(IInterlocuteur* A, IInterlocuteur* B)
{
    for (const auto& i : A->GetInterlocuteursConnectes())
        if (i && i->GetIdentifiant() == B->GetIdentifiant()) return true;
    return false;
}

struct InstanciateurTest : ::testing::Test
{
    void SetUp() override
    {
        Instanciateur->Interlocuteurs = {Serveur};
        Premiere = std::make_unique<TBaseInstanciee>(Instanciateur.Get());
        Premiere->Base()->SetInterlocuteur(Propre.Get());
    }
    void TearDown() override
    {
        // The base is dropped while both interlocutors are still connected, so whatever its end
        // undoes finds them in their working state. Only then are they disconnected.
        Premiere.reset();
        Propre->SetConnecte(false);
        Serveur->SetConnecte(false);
    }

    RefPtr<TInstanciateurBaseEssai> Instanciateur{NewObject<TInstanciateurBaseEssai>()};
    RefPtr<TInterlocuteur> Propre{NewObject<TInterlocuteur>(128)};
    RefPtr<TInterlocuteur> Serveur{NewObject<TInterlocuteur>(128)};
    // Declared last, so it is also the first member destroyed, ahead of the instantiator and the
    // interlocutors it uses.
    std::unique_ptr<TBaseInstanciee> Premiere;
};

} // namespace

TEST_F(InstanciateurTest, TheBaseGetsItsPiecesFromTheInstantiator)
{
    TNetBase* b = Premiere->Base();
    EXPECT_EQ(b->Personnalisation().Get(), static_cast<IPersonnalisationNetBase*>(Instanciateur.Get()));
    EXPECT_NE(b->Fichier(), nullptr);
    EXPECT_EQ(b->Fichier()->GetExtension(), QStringLiteral(".base"));
    EXPECT_NE(b->Journal(), nullptr);
    EXPECT_NE(b->GetListeNetFormatterClass(), nullptr);
    EXPECT_NE(dynamic_cast<TContexteSerialisationNetBase*>(b->GetContexteSerialisation().Get()), nullptr);
    const auto session = Interroger<ISessionDeTravail>(b->Notificateur());
    // Asserted rather than expected, because the next line dereferences it.
    ASSERT_NE(session, nullptr);
    EXPECT_FALSE(session->EstActive());
    TModeOuvertureFichierDynArray modes;
    Instanciateur->GetModesOuverture(modes, b);
    EXPECT_EQ(modes, TModeOuvertureFichierDynArray({TypeModeOuvertureFichier::GOF_LectureEcriture}));
    // the base's record tables follow its interlocutor
    EXPECT_EQ(Premiere->Tables()->Interlocuteur(), static_cast<IInterlocuteur*>(Propre.Get()));
}

TEST_F(InstanciateurTest, OneBaseIsPublishedAtATime)
{
    TNetBase* b = Premiere->Base();
    Instanciateur->PublierBase(b, true);
    EXPECT_EQ(Instanciateur->GetBasePubliee(), b);
    EXPECT_TRUE(b->EstPubliee());
    EXPECT_EQ(Propre->GetContexteSerialisation(), b->GetContexteSerialisation());
    EXPECT_TRUE(Relies(Propre.Get(), Serveur.Get()));

    // publishing it again does nothing, even with the interlocutors
    Propre->SetContexteSerialisation(nullptr);
    // The context cleared by hand acts as a probe: a second publication that did any work would
    // have put the base's context back, and the next line would see it.
    Instanciateur->PublierBase(b, true);
    EXPECT_EQ(Propre->GetContexteSerialisation(), nullptr);

    TBaseInstanciee seconde(Instanciateur.Get());
    // The first base still holds the place, so the second is refused with an exception instead of
    // replacing it, and its own published flag stays false.
    EXPECT_EQ(MessageDe([&] { Instanciateur->PublierBase(seconde.Base(), false); }),
              "Exception: Impossible de publier deux bases");
    EXPECT_FALSE(seconde.Base()->EstPubliee());

    // Null withdraws the current base. With true, the link between the two interlocutors goes as
    // well.
    Instanciateur->PublierBase(nullptr, true);
    EXPECT_EQ(Instanciateur->GetBasePubliee(), nullptr);
    EXPECT_FALSE(b->EstPubliee());
    EXPECT_FALSE(Relies(Propre.Get(), Serveur.Get()));
    // The base refused a moment ago is accepted once the place is free, so the refusal left
    // nothing behind.
    Instanciateur->PublierBase(seconde.Base(), false);
    EXPECT_EQ(Instanciateur->GetBasePubliee(), seconde.Base());
    Instanciateur->PublierBase(nullptr, false);
}

TEST_F(InstanciateurTest, ResettingThePublishedBaseWithdrawsItThenDetachesIt)
{
    TNetBase* b = Premiere->Base();
    Instanciateur->ApresPreparationOuverture(b);
    EXPECT_TRUE(Propre->EstConnecte());
    Instanciateur->PublierBase(b, true);
    const RefPtr<TInterlocuteur> alternative(NewObject<TInterlocuteur>(128));
    // The alternative carries the same context as the base's own interlocutor, so that the reset
    // can be seen to clear it on both.
    alternative->SetContexteSerialisation(b->GetContexteSerialisation().Get());
    b->SetConnexionAlternative(alternative.Get());
    // The usage counter has not been raised, so the alternative takes the tables over from the
    // base's own interlocutor.
    EXPECT_EQ(Premiere->Tables()->Interlocuteur(), static_cast<IInterlocuteur*>(alternative.Get()));

    Instanciateur->Reinitialiser(b);
    EXPECT_EQ(Instanciateur->GetBasePubliee(), nullptr);
    EXPECT_FALSE(b->EstPubliee());
    EXPECT_EQ(Propre->GetContexteSerialisation(), nullptr);
    EXPECT_EQ(alternative->GetContexteSerialisation(), nullptr);
    EXPECT_EQ(b->GetConnexionAlternative(), nullptr);
    EXPECT_EQ(Premiere->Tables()->Interlocuteur(), static_cast<IInterlocuteur*>(Propre.Get()));
    EXPECT_FALSE(Propre->EstConnecte());
    alternative->SetConnecte(false);
}

TEST_F(InstanciateurTest, OnlyABaseOfKindZeroIsGivenTheMatchingInterlocutorsContext)
{
    // kind 0: the server's interlocutor, reached by the base's own, gets the base's context
    ConnecterInterlocuteurs(Propre.Get(), Serveur.Get());
    TNetBase* b = Premiere->Base();
    Instanciateur->SurVerrouillageMiseAJour(b);
    EXPECT_EQ(Serveur->GetContexteSerialisation(), b->GetContexteSerialisation());

    // Wiped so that a null context at the end proves the base of kind 3 wrote nothing.
    Serveur->SetContexteSerialisation(nullptr);
    TBaseInstanciee autre(Instanciateur.Get(), 3);
    // It gets the same linked interlocutor as the first base, so a match is within reach and the
    // kind is what rules it out.
    autre.Base()->SetInterlocuteur(Propre.Get());
    Instanciateur->ApresLectureFlux(autre.Base());
    Instanciateur->SurVerrouillageMiseAJour(autre.Base());
    EXPECT_EQ(Serveur->GetContexteSerialisation(), nullptr);
    EXPECT_EQ(autre.Base()->GetConnexionAlternative(), nullptr);

    // no interlocutor serves the base's attributes
    Instanciateur->Interlocuteurs = {RefPtr<IInterlocuteur>(NewObject<TInterlocuteur>(4))};
    EXPECT_EQ(MessageDe([&] { Instanciateur->SurVerrouillageMiseAJour(b); }), "Exception: Interlocuteur non trouvé.");
    Instanciateur->Interlocuteurs.first()->SetConnecte(false);
}

TEST_F(InstanciateurTest, AReplicaReadAgainIsPublishedAgainAndFollowsTheMatchingInterlocutor)
{
    TNetBase* b = Premiere->Base();
    Instanciateur->ApresPreparationOuverture(b);
    Instanciateur->PublierBase(b, true);
    // A precondition: without a link here, finding one after the reopening would prove nothing
    // about the reset.
    ASSERT_TRUE(Relies(Propre.Get(), Serveur.Get()));

    // a read resets the base, then opens it again: it is back on the network before its end
    Instanciateur->Reinitialiser(b);
    EXPECT_FALSE(b->EstPubliee());
    Instanciateur->ApresPreparationOuverture(b);
    // PublierBase is not called again by the test: the opening itself republishes the base that
    // Reinitialiser had withdrawn.
    EXPECT_TRUE(b->EstPubliee());
    EXPECT_TRUE(Relies(Propre.Get(), Serveur.Get()));
    Instanciateur->ApresLectureFlux(b);
    EXPECT_EQ(b->GetConnexionAlternative().Get(), static_cast<IInterlocuteur*>(Serveur.Get()));
    EXPECT_EQ(Premiere->Tables()->Interlocuteur(), static_cast<IInterlocuteur*>(Serveur.Get()));
    EXPECT_EQ(Serveur->GetContexteSerialisation(), b->GetContexteSerialisation());

    // freed, it leaves the network and is not published again by another base's opening
    Instanciateur->Reinitialiser(b);
    EXPECT_EQ(b->GetConnexionAlternative(), nullptr);
    TBaseInstanciee seconde(Instanciateur.Get());
    // The temporary reference ends with this statement. The base's own reference keeps the
    // interlocutor alive until it is disconnected below.
    seconde.Base()->SetInterlocuteur(RefPtr<IInterlocuteur>(NewObject<TInterlocuteur>(128)).Get());
    // The first base was published when it was reset, but that pending publication belongs to it
    // alone and must not pass to the next base opened.
    Instanciateur->ApresPreparationOuverture(seconde.Base());
    EXPECT_EQ(Instanciateur->GetBasePubliee(), nullptr);
    seconde.Base()->GetInterlocuteur()->SetConnecte(false);
}

TEST_F(InstanciateurTest, AReplicaReadAwayFromItsServerKeepsItsOwnConnection)
{
    TNetBase* b = Premiere->Base();
    // With an empty list no interlocutor can match. SurVerrouillageMiseAJour raises when it finds
    // no match, whereas ApresLectureFlux must let the read finish and leave the alternative null.
    Instanciateur->Interlocuteurs.clear();
    Instanciateur->ApresPreparationOuverture(b);
    EXPECT_NO_THROW(Instanciateur->ApresLectureFlux(b));
    EXPECT_EQ(b->GetConnexionAlternative(), nullptr);
    EXPECT_EQ(Premiere->Tables()->Interlocuteur(), static_cast<IInterlocuteur*>(Propre.Get()));
}
