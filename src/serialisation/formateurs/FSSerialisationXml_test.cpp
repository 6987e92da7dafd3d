// Objects written into an XML element by their class name and re-created from it.
#include "serialisation/formateurs/JournalEvenements.h"
#include "serialisation/ObjetSerialisable.h"
#include "serialisation/xml/XMLUtils.h"
#include "testing/MessageException.h"
#include <gtest/gtest.h>

namespace {

class TEvenementEssai : public TAvecInterfaces<TObjetSerialisable, IFSSerialisableXml, IEvenementJournal>
{
    VW_OBJET_SERIALISABLE(TEvenementEssai, TObjetSerialisable)
public:
    TEvenementEssai() : inherited(true) {}
    void SerialiserContenuDansXml(TNoeudDOM AElement) override { TXMLUtils::AjouterNoeudTexte(AElement, "Texte", Texte); }
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override
    {
        Texte = TXMLUtils::ValeurTexte(AElement, "Texte", "");
    }
    QString GetTexte() override { return Texte; }
    QString Texte;
};

// A class that can be made by name but is no XML object.
class TAutreObjet : public TObjetSerialisable
{
    VW_OBJET_SERIALISABLE(TAutreObjet, TObjetSerialisable)
public:
    TAutreObjet() : inherited(true) {}
};

} // namespace

TEST(FSSerialisationXml, AllerRetour)
{
    TEvenementEssai::DeclarerMetaInfoClasse();
    TAutreObjet::DeclarerMetaInfoClasse();
    TDocumentDOM d = TXMLUtils::NouveauDocumentAvecRacine("Evenement");
    TNoeudDOM e = d.DocumentElement();
    TFSSerialisationXml::SerialiserDansXml(e, nullptr);
    EXPECT_EQ(e.Xml(), "<Evenement/>");   // nothing for no object

    const RefPtr<TEvenementEssai> ev(NewObject<TEvenementEssai>());
    ev->Texte = "Démarrage du serveur";
    TFSSerialisationXml::SerialiserDansXml(e, ev.Get());
    EXPECT_EQ(e.GetAttribute("metainfo"), "TEVENEMENTESSAI");
    const RefPtr<IFSSerialisableXml> relu = TFSSerialisationXml::DeserialiserDepuisXml(e);
    ASSERT_TRUE(relu);
    EXPECT_EQ(Interroger<IEvenementJournal>(relu)->GetTexte(), "Démarrage du serveur");
    EXPECT_NE(static_cast<IInterface*>(relu.Get()), static_cast<IInterface*>(static_cast<IFSSerialisableXml*>(ev.Get())));

    EXPECT_FALSE(TFSSerialisationXml::DeserialiserDepuisXml(TDocumentDOM::Charger("<E/>").DocumentElement()));
    // a name from the file that no XML object bears is refused before anything is made
    for (const char* nom : {"INCONNUE", "TAUTREOBJET"})
        EXPECT_EQ(MessageDe([&] {
                      TFSSerialisationXml::DeserialiserDepuisXml(
                          TDocumentDOM::Charger(QStringLiteral("<E metainfo='%1'/>").arg(nom).toUtf8()).DocumentElement());
                  }),
                  QStringLiteral("Exception: Aucune classe enregistrée ne porte le nom \"%1\".").arg(nom).toStdString());
    EXPECT_TRUE(TSingletonMetaInfo::GetMetaInfoParNom("IFSSerialisableXml"));
}
