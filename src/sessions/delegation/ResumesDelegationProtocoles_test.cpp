/*
 * Checks the binary form of the delegation summaries a server sends for CAS, EduConnect and
 * WS-Federation. Each test builds the bytes by hand: the base class writes its own items, then a
 * lambda appends the derived ones in the expected order. The object reads them, writes itself
 * again and must give identical bytes, after which its getters are checked. Damaged input has to
 * raise an exception.
 */
#include "core/Stream.h"
#include "serialisation/BinaryFormatter.h"
#include "sessions/delegation/ParametresDelegationCas.h"
#include "sessions/delegation/ParametresDelegationEduConnect.h"
#include "sessions/delegation/ParametresDelegationWsFed.h"
#include <functional>
#include <gtest/gtest.h>

namespace {

// The bytes a server sends: the base's items (through AObjet's base part), then AEcrireSuite.
template <class TBase, class T>
QByteArray OctetsResume(T* AObjet, const std::function<void(TBinaryFormatter&)>& AEcrireSuite)
{
    TBinaryFormatter w;
    // The qualified name bypasses the override, so the derived items are left for the lambda to
    // write. The object must still be blank here: its base values end up in the expected bytes.
    AObjet->TBase::Serialiser(&w, TFSTout::Classe());
    AEcrireSuite(w);
    return static_cast<TMemoryStream*>(w.GetFlux())->Bytes();
}

// Reads AOctets into AObjet, all of them, and checks that it writes the same bytes back.
template <class T>
void LireEtReecrire(T* AObjet, const QByteArray& AOctets)
{
    TBytesStream flux(AOctets);
    TBinaryFormatter r(QStringConverter::Utf8, &flux);
    AObjet->Deserialiser(&r, TFSTout::Classe());
    // Bytes left over would mean that the reader skipped an item the server sends.
    EXPECT_EQ(flux.Restant(), 0);
    TBinaryFormatter w;
    AObjet->Serialiser(&w, TFSTout::Classe());
    // Comparing bytes also catches a field that is read and written in the wrong order or with
    // another type, which the getters alone might not show.
    EXPECT_EQ(static_cast<TMemoryStream*>(w.GetFlux())->Bytes(), AOctets);
}

} // namespace

TEST(ResumesDelegationProtocoles, ServerSummariesAreCarriedWhole)
{
    {
        TypeParamAuthCas cas;
        cas.UrlServeurCas = QStringLiteral("https://cas/cas");
        cas.ErreursAEnvoyer = {};
        // The same value twice, to show below that the filter keeps both and is not reduced to a
        // set.
        cas.FiltresCategories[size_t(TypeProfilUtilisateurCas::pucParents)].Valeurs = {QStringLiteral("P"), QStringLiteral("P")};
        const RefPtr<TParametresASDelegationCAS> p(NewObject<TParametresASDelegationCAS>(true));
        const QByteArray octets = OctetsResume<TParametresASDelegationAuthentification>(p.Get(), [&](TBinaryFormatter& w) {
            w.EcrireString(QStringLiteral("texte CAS"));
            w.EcrireString(cas.EnTexteXml());
        });
        LireEtReecrire(p.Get(), octets);
        EXPECT_EQ(p->GetTexteCAS(), "texte CAS");
        EXPECT_TRUE(p->GetParametresCas() == cas);
        EXPECT_EQ(p->GetParametresCas().FiltresCategories[size_t(TypeProfilUtilisateurCas::pucParents)].Valeurs.size(), 2);
    }
    {
        const RefPtr<TParametresASDelegationEduConnect> p(NewObject<TParametresASDelegationEduConnect>(true));
        const QByteArray octets = OctetsResume<TParametresASDelegationAuthentification>(p.Get(), [](TBinaryFormatter& w) {
            // The count comes before the strings. The empty one must keep its place in the list,
            // and é takes two bytes in UTF-8, so lengths in characters and in bytes differ.
            w.EcrireInteger(3);
            for (const char* t : {"a", "", "é"}) w.EcrireString(QString::fromUtf8(t));
        });
        LireEtReecrire(p.Get(), octets);
        EXPECT_EQ(p->GetTextes(), QStringList({"a", "", "é"}));
    }
    {
        TypeParamAuthWsFed wsfed;
        wsfed.URLMetadataServeur = QStringLiteral("https://sts/md");
        wsfed.NamespacesAttributs[size_t(TypeAttributUtilisateurWsFed::auwfGroupe)] = QStringLiteral("urn:g");
        wsfed.UrlLogin = QStringLiteral("https://sts/ls");
        wsfed.Claims = {{QStringLiteral("urn:c"), QStringLiteral("C")}};
        const RefPtr<TParametresASDelegationWsFed> p(NewObject<TParametresASDelegationWsFed>(true));
        const QByteArray octets = OctetsResume<TParametresASDelegationAuthentification>(p.Get(), [&](TBinaryFormatter& w) {
            // The derived items in order: flag, text, contact status, then the settings as one XML
            // string.
            w.EcrireBoolean(true);
            w.EcrireString(QStringLiteral("texte 1"));
            w.GetMethodesParametrees()->EcrireValeur(TypeStatutContactServeur::scs_Erreur);
            // Written with metadata, unlike the binary form of the parameters themselves; with
            // false, the login address and claims checked below would be missing.
            w.EcrireString(wsfed.EnTexteXml(true));
        });
        LireEtReecrire(p.Get(), octets);
        EXPECT_TRUE(p->GetIndicateur1());
        EXPECT_EQ(p->GetTexte1(), "texte 1");
        EXPECT_EQ(p->GetServeurContacte(), TypeStatutContactServeur::scs_Erreur);
        // the summary carries the metadata's values too
        EXPECT_EQ(p->GetParamAuthWsFed().UrlLogin, "https://sts/ls");
        ASSERT_EQ(p->GetParamAuthWsFed().Claims.size(), 1);
        // Index 5 is auwfGroupe, the number used as Type in the XML.
        EXPECT_EQ(p->GetParamAuthWsFed().NamespacesAttributs[5], "urn:g");
    }
    {
        const RefPtr<TDelegationCASAS> cas(NewObject<TDelegationCASAS>(true));
        // These two summaries have another base, TDelegationAuthentificationAS, and add a single
        // string to it.
        LireEtReecrire(cas.Get(), OctetsResume<TDelegationAuthentificationAS>(
                                      cas.Get(), [](TBinaryFormatter& w) { w.EcrireString(QStringLiteral("c")); }));
        EXPECT_EQ(cas->GetTexteCAS(), "c");
        const RefPtr<TDelegationWsFedAS> wsfed(NewObject<TDelegationWsFedAS>(true));
        LireEtReecrire(wsfed.Get(), OctetsResume<TDelegationAuthentificationAS>(
                                        wsfed.Get(), [](TBinaryFormatter& w) { w.EcrireString(QStringLiteral("w")); }));
        EXPECT_EQ(wsfed->GetTexteWsFed(), "w");
    }
}

TEST(ResumesDelegationProtocoles, MalformedSummariesAreRefused)
{
    // an embedded document that does not load, and a count the bytes cannot hold
    const RefPtr<TParametresASDelegationCAS> cas(NewObject<TParametresASDelegationCAS>(true));
    const QByteArray casse = OctetsResume<TParametresASDelegationAuthentification>(cas.Get(), [](TBinaryFormatter& w) {
        // A valid first text, so that reading reaches the XML that follows, whose element is never
        // closed.
        w.EcrireString(QString());
        w.EcrireString(QStringLiteral("<Cas>"));
    });
    TBytesStream flux(casse);
    TBinaryFormatter r(QStringConverter::Utf8, &flux);
    EXPECT_THROW(cas->Deserialiser(&r, TFSTout::Classe()), EExceptionDOM);

    const RefPtr<TParametresASDelegationEduConnect> edu(NewObject<TParametresASDelegationEduConnect>(true));
    // Announces 2147483647 strings, the largest positive 32-bit value, and supplies none.
    const QByteArray trop = OctetsResume<TParametresASDelegationAuthentification>(
        edu.Get(), [](TBinaryFormatter& w) { w.EcrireInteger(0x7FFFFFFF); });
    TBytesStream flux2(trop);
    TBinaryFormatter r2(QStringConverter::Utf8, &flux2);
    // Accepts any exception type: what matters is that reading stops instead of returning a
    // partial list.
    EXPECT_ANY_THROW(edu->Deserialiser(&r2, TFSTout::Classe()));
}
