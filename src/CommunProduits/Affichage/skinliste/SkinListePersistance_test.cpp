// Saved column layouts: the tree's reads and writes, and a layout saved by one list, written
// to a TLV file, read back and applied to another list.
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"
#include "CommunProduits/Affichage/listsupport/PersistanceColonnes.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/SauvegardeurTLV.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>

using namespace EssaiColonnes;
using namespace OptionsPersistanceColonnes;

namespace {

constexpr uint8_t Tout = 0xFF;

RefPtr<TImplPersistanceColonnes> Nouvelle() { return RefPtr<TImplPersistanceColonnes>(NewObject<TImplPersistanceColonnes>()); }

// The tree through a TLV file and back.
RefPtr<TImplPersistanceColonnes> ParFichier(TImplPersistanceColonnes* ASource)
{
    std::unique_ptr<TMemoryStream, FreeObjectDeleter> flux(NewObject<TMemoryStream>());
    TSauvegardeurTLV::EcrireTLV(ASource->Proprietes(), flux.get());
    flux->Seek(0, TSeekOrigin::soBeginning);
    RefPtr<TImplPersistanceColonnes> lue = Nouvelle();
    TSauvegardeurTLV::LireTLV(lue->Proprietes(), flux.get());
    return lue;
}

// A panel whose columns are named by the letters of ANoms, 60 pixels wide, all shown and
// allowed, widths sizable.
struct TListe
{
    TVWSkinListe P;
    explicit TListe(const QString& ANoms)
    {
        for (const QChar n : ANoms) {
            auto* c = new TColonneEssai(QString(n), 60, QString());
            c->Autorisee = true;
            P.AjouterColonne(c);
        }
        P.SetFixedCols(0);
        P.AffecterNombreLignes(3, 0, 0);
        TListOptions o = P.GetOptions();
        o.Inclure(TListOption::goColSizing);
        P.SetOptions(o);
        P.resize(600, 200);
    }
    TAbstractInfoColonne* Col(const char* ANom) { return P.GetInfoColonneOrdonneeParNom(QString::fromLatin1(ANom)); }
    QString Ordre()
    {
        QString s;
        for (const TAbstractInfoColonne* c : P.Liste()->ToutesColonnes().Liste()) s += c->Nom;
        return s;
    }
    QString Affichees()
    {
        QString s;
        for (const TAbstractInfoColonne* c : P.Liste()->ColonnesAffichees().Liste()) s += c->Nom;
        return s;
    }
};

TEST(PersistanceColonnes, LecturesEtEcrituresDeLArbre)
{
    RefPtr<TImplPersistanceColonnes> p = Nouvelle();
    EXPECT_TRUE(p->EstVide());
    // Widths by resolution: saved at 96, read at 144 and 96; nothing when either is 0.
    struct TCas
    {
        int32_t Sauve, Courant;
        bool Reponse;
        int64_t Taille;
    };
    p->SetTailleEnPX(QStringLiteral("A"), 120);
    for (const TCas& c : {TCas{96, 144, true, 180}, TCas{96, 96, true, 120}, TCas{96, 0, false, 0},
                          TCas{0, 96, false, 0}, TCas{-96, 96, false, 0}, TCas{144, 96, true, 80}}) {
        p->SetDPIMemorise(c.Sauve);
        int64_t t = -1;
        EXPECT_EQ(p->GetTailleEnPX(QStringLiteral("A"), t, c.Courant), c.Reponse) << c.Sauve << " " << c.Courant;
        EXPECT_EQ(t, c.Taille) << c.Sauve << " " << c.Courant;
    }
    EXPECT_EQ(p->ConvertirTaille(-7, 3, 2), -10) << "truncated toward zero";

    // One column per level: level 1 on B takes it from A; level 2 stays.
    p->SetTriColonne(QStringLiteral("A"), true, 1, true, -1);
    p->SetTriColonne(QStringLiteral("C"), true, 2, false, 1);
    p->SetTriColonne(QStringLiteral("B"), true, 1, true, 1);
    RefPtr<TImplPersistanceColonnes> lue = ParFichier(p.Get());
    int32_t niveau = 0;
    bool connu = true;
    int8_t sens = 0;
    EXPECT_FALSE(lue->GetTri(QStringLiteral("A"), niveau, connu, sens));
    EXPECT_FALSE(connu);
    EXPECT_TRUE(lue->GetTri(QStringLiteral("B"), niveau, connu, sens));
    EXPECT_EQ(niveau, 1);
    EXPECT_TRUE(connu);
    EXPECT_EQ(sens, 1);
    EXPECT_TRUE(lue->GetTri(QStringLiteral("C"), niveau, connu, sens));
    EXPECT_EQ(niveau, 2);
    EXPECT_FALSE(connu);
    EXPECT_EQ(lue->GetColonneDeTri(1), QStringLiteral("B"));
    EXPECT_EQ(lue->GetColonneDeTri(2), QStringLiteral("C"));
    EXPECT_TRUE(lue->GetColonneDeTri(3).isEmpty());
    EXPECT_TRUE(lue->GetSensTriNiveau(2, sens));
    EXPECT_EQ(sens, 1) << "an unknown sense reads as ascending";
    lue->SetTriColonne(QStringLiteral("B"), false, 1, false, 1);
    EXPECT_FALSE(lue->GetSensTriNiveau(1, sens));

    // By rank: an absent rank counts as 1, ties by name (case-sensitive order).
    RefPtr<TImplPersistanceColonnes> r = Nouvelle();
    r->SetRang(QStringLiteral("Z"), 2);
    r->SetVisible(QStringLiteral("b"), true);
    r->SetRang(QStringLiteral("M"), 1);
    r->SetRang(QStringLiteral("Q"), -4);
    r->SetVisible(QStringLiteral("Q"), false);
    EXPECT_EQ(ParFichier(r.Get())->GetColonnesParRang(),
              (QStringList{QStringLiteral("M"), QStringLiteral("Q"), QStringLiteral("b"), QStringLiteral("Z")}));
    EXPECT_EQ(r->GetColonnesVisibles(), (QStringList{QStringLiteral("b")}));
    bool v = true;
    EXPECT_FALSE(r->GetVisibleOuFaux(QStringLiteral("M"), v));
    EXPECT_FALSE(v);
    r->SupprimerColonnes({QStringLiteral("M"), QStringLiteral("Z")});
    EXPECT_FALSE(r->ColonneExiste(QStringLiteral("M")));
    EXPECT_TRUE(r->ColonneExiste(QStringLiteral("Q")));

    // A value of the wrong type, as a damaged file holds it, reads as absent.
    r->Proprietes().Affecter(QStringLiteral("Colonne_Q.Rang"), QStringLiteral("trois"));
    r->Proprietes().Affecter(QStringLiteral("Cumul"), true);
    int32_t rang = 7;
    EXPECT_FALSE(r->GetRang(QStringLiteral("Q"), rang));
    EXPECT_EQ(rang, 7);
    EXPECT_FALSE(r->GetCumul(rang));
    int32_t n = 5, c = 5;
    EXPECT_FALSE(r->GetNiveaux(n, c));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(c, 0);
    // A plain value where a column's set belongs gives way to the set on writing.
    r->Proprietes().Affecter(QStringLiteral("Colonne_Q"), 5);
    EXPECT_FALSE(r->GetRang(QStringLiteral("Q"), rang));
    r->SetRang(QStringLiteral("Q"), 2);
    EXPECT_TRUE(r->GetRang(QStringLiteral("Q"), rang));
    EXPECT_EQ(rang, 2);
}

TEST(PersistanceColonnes, SauverPuisChargerDansUneAutreListe)
{
    TListe a(QStringLiteral("ABCDE"));
    a.P.SetLargeurColonne(QStringLiteral("B"), 140);
    a.Col("C")->LargeurMM = 33;
    a.Col("A")->SetEditable(false);
    a.P.SetColonneAffichee(QStringLiteral("E"), false);
    a.P.SetRangColonne(QStringLiteral("A"), 4);   // B C D A E
    a.P.SetNombreTris(1);
    SetNomColonneTri(&a.P, 1, QStringLiteral("C"));
    a.P.SetCumul(3);
    a.P.SetNombreNiveaux(2);
    RefPtr<TImplPersistanceColonnes> p = Nouvelle();
    a.P.SauverColonnes(p.Get(), Tout);
    // A column the other list lacks.
    p->SetRang(QStringLiteral("Y"), 1);
    p->SetTailleEnPX(QStringLiteral("Y"), 77);
    RefPtr<TImplPersistanceColonnes> lue = ParFichier(p.Get());

    // The other list has F, which the layout does not know.
    TListe b(QStringLiteral("ABCDEF"));
    b.P.SetLargeurColonne(QStringLiteral("F"), 90);
    b.P.ChargerColonnes(lue.Get(), Tout);
    EXPECT_EQ(b.Ordre(), QStringLiteral("BCDAEF")) << "F ranks 6, its place";
    EXPECT_EQ(b.Affichees(), QStringLiteral("BCDAF"));
    EXPECT_EQ(b.P.GetLargeurColonne(QStringLiteral("B")), 140);
    EXPECT_TRUE(b.Col("B")->LargeurLuePersistance());
    EXPECT_EQ(b.P.GetLargeurColonne(QStringLiteral("F")), 90);
    EXPECT_FALSE(b.Col("F")->LargeurLuePersistance());
    EXPECT_EQ(b.Col("C")->LargeurMM, 33);
    EXPECT_TRUE(b.Col("D")->Editable());
    EXPECT_FALSE(b.Col("A")->Editable());
    EXPECT_EQ(b.P.GetNombreTris(), 1);
    EXPECT_EQ(b.P.GetNomColonneTri(1), QStringLiteral("C"));
    EXPECT_EQ(b.P.GetCumul(), 3);
    EXPECT_EQ(b.P.GetNombreNiveaux(), 2);
    // The absent column stays in the tree.
    EXPECT_TRUE(lue->ColonneExiste(QStringLiteral("Y")));

    // Widths in the file at 64 pixels per inch load scaled to the grid's.
    lue->SetDPIMemorise(b.P.Liste()->PPI() * 2 / 3);
    lue->SetTailleEnPX(QStringLiteral("B"), 120);
    b.P.ChargerColonnes(lue.Get(), Largeurs);
    EXPECT_EQ(b.P.GetLargeurColonne(QStringLiteral("B")), 180);
}

TEST(PersistanceColonnes, LargeursSeulementAvecLeRedimensionnement)
{
    TListe a(QStringLiteral("AB"));
    TListOptions o = a.P.GetOptions();
    o.Exclure(TListOption::goColSizing);
    a.P.SetOptions(o);
    RefPtr<TImplPersistanceColonnes> p = Nouvelle();
    a.P.SauverColonnes(p.Get(), Tout);
    int64_t t = 0;
    EXPECT_FALSE(p->GetTailleEnPX(QStringLiteral("A"), t, 96));
    EXPECT_TRUE(p->ColonneExiste(QStringLiteral("A")));

    p->SetTailleEnPX(QStringLiteral("A"), 150);
    a.P.ChargerColonnes(ParFichier(p.Get()).Get(), Tout);
    EXPECT_EQ(a.P.GetLargeurColonne(QStringLiteral("A")), 60) << "no width read without sizing";
}

TEST(PersistanceColonnes, LargeurDemesureeBornee)
{
    TListe a(QStringLiteral("ABC"));
    const int32_t max = a.P.Liste()->BornerLargeurColonne(a.Col("A"), std::numeric_limits<int32_t>::max());
    RefPtr<TImplPersistanceColonnes> p = Nouvelle();
    p->SetDPIMemorise(96);
    p->SetTailleEnPX(QStringLiteral("A"), std::numeric_limits<int32_t>::max());
    p->SetTailleEnPX(QStringLiteral("B"), -5);
    // Saved at 1 pixel per inch: the scaled value no longer fits 32 bits and is skipped.
    RefPtr<TImplPersistanceColonnes> c = Nouvelle();
    c->SetDPIMemorise(1);
    c->SetTailleEnPX(QStringLiteral("C"), std::numeric_limits<int32_t>::max());
    a.P.ChargerColonnes(ParFichier(p.Get()).Get(), Largeurs);
    a.P.ChargerColonnes(ParFichier(c.Get()).Get(), Largeurs);
    EXPECT_EQ(a.P.GetLargeurColonne(QStringLiteral("A")), max);
    EXPECT_LE(max, 4 * 7680);
    EXPECT_EQ(a.P.GetLargeurColonne(QStringLiteral("B")), 60);
    EXPECT_EQ(a.P.GetLargeurColonne(QStringLiteral("C")), 60);
    EXPECT_FALSE(a.Col("C")->LargeurLuePersistance());
}

TEST(PersistanceColonnes, CurseursDeTriAuChargement)
{
    // A saved sort on a hidden column shows it, unless it is not allowed.
    TListe a(QStringLiteral("ABCD"));
    a.P.SetColonneAffichee(QStringLiteral("C"), false);
    a.P.SetColonneAffichee(QStringLiteral("D"), false);
    a.Col("D")->Autorisee = false;
    RefPtr<TImplPersistanceColonnes> p = Nouvelle();
    p->SetTriColonne(QStringLiteral("C"), true, 1, true, -1);
    p->SetTriColonne(QStringLiteral("D"), true, 2, true, 1);
    p->SetTriColonne(QStringLiteral("B"), true, 7, true, 1);   // no such level: ignored
    int32_t tries = 0;
    a.P.SurTrierColonnes = [&tries](QObject*, const QList<int32_t>&) { ++tries; };
    a.P.ChargerColonnes(ParFichier(p.Get()).Get(), Tris);
    EXPECT_TRUE(a.P.EstColonneAffichee(QStringLiteral("C")));
    EXPECT_FALSE(a.P.EstColonneAffichee(QStringLiteral("D")));
    EXPECT_EQ(a.P.GetNombreTris(), 2);
    EXPECT_EQ(a.P.GetNomColonneTri(1), QStringLiteral("C"));
    EXPECT_EQ(a.P.CurseurTri(1)->SensTri(), -1);
    EXPECT_FALSE(a.P.GetNomColonneTri(2).isEmpty()) << "level 2 lands near D, on a shown column";
    EXPECT_NE(a.P.GetNomColonneTri(2), QStringLiteral("D"));
    EXPECT_EQ(tries, 0) << "placing the cursors sorts nothing";
    EXPECT_TRUE(a.P.SurTrierColonnes) << "the handler is put back";

    // No saved sort: a placed cursor keeps its column and sense; an unplaced one takes the
    // displayed column of its level.
    TListe b(QStringLiteral("ABCD"));
    b.P.SetNombreTris(2);
    SetNomColonneTri(&b.P, 1, QStringLiteral("D"));
    b.P.AppliquerTri(b.P.CurseurTri(1), b.P.GetNumeroColonne(QStringLiteral("D")), -1);
    RefPtr<TImplPersistanceColonnes> vide = Nouvelle();
    vide->SetRang(QStringLiteral("A"), 1);
    b.P.ChargerColonnes(ParFichier(vide.Get()).Get(), Tris);
    EXPECT_EQ(b.P.GetNombreTris(), 2);
    EXPECT_EQ(b.P.GetNomColonneTri(1), QStringLiteral("D"));
    EXPECT_EQ(b.P.CurseurTri(1)->SensTri(), -1);
    EXPECT_EQ(b.P.GetNomColonneTri(2), QStringLiteral("B"));
}

TEST(PersistanceColonnes, NiveauxCumulEtLayoutEtranger)
{
    // Bit 128 and no saved level: both back to 0 once a column was found.
    TListe a(QStringLiteral("ABC"));
    a.P.SetNombreNiveaux(3);
    RefPtr<TImplPersistanceColonnes> p = Nouvelle();
    p->SetRang(QStringLiteral("B"), 1);
    a.P.ChargerColonnes(ParFichier(p.Get()).Get(), Niveaux);
    EXPECT_EQ(a.P.GetNombreNiveaux(), 0);
    EXPECT_EQ(a.P.GetNiveauCourant(), 0);

    // A layout of columns the list does not have changes neither order, cumul nor levels.
    TListe b(QStringLiteral("ABC"));
    b.P.SetNombreNiveaux(2);
    b.P.SetCumul(4);
    RefPtr<TImplPersistanceColonnes> x = Nouvelle();
    x->SetRang(QStringLiteral("Z"), 1);
    x->SetCumul(9);
    x->SetNiveaux(5, 1);
    b.P.ChargerColonnes(ParFichier(x.Get()).Get(), Tout);
    EXPECT_EQ(b.Ordre(), QStringLiteral("ABC"));
    EXPECT_EQ(b.P.GetCumul(), 4);
    EXPECT_EQ(b.P.GetNombreNiveaux(), 2);
}

} // namespace

namespace {

TEST(PersistanceColonnes, PersonnalisationDUnUtilisateur)
{
    std::unique_ptr<TPersonnalisationsListes, FreeObjectDeleter> perso(NewObject<TPersonnalisationsListes>());
    IPersistanceColonnes* p = perso->PersistanceColonnes(QStringLiteral("Eleves"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p, perso->PersistanceColonnes(QStringLiteral("Eleves"))) << "one layout per list name";
    EXPECT_NE(p, perso->PersistanceColonnes(QStringLiteral("Salles")));
    p->SetDPIMemorise(96);
    p->SetRang(QStringLiteral("Nom"), 2);
    auto* pu = dynamic_cast<TPUSerialisationColonnes*>(p);
    ASSERT_TRUE(pu);
    TBytesStream flux;
    {
        std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, &flux, false));
        pu->Ecrire(f.get());
    }
    flux.Seek(0, TSeekOrigin::soBeginning);
    std::unique_ptr<TPUSerialisationColonnes, FreeObjectDeleter> relue(NewObject<TPUSerialisationColonnes>(QStringLiteral("Eleves")));
    {
        std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, &flux, false));
        EXPECT_TRUE(relue->Lire(f.get()));
    }
    int32_t rang = 0;
    EXPECT_TRUE(relue->GetRang(QStringLiteral("Nom"), rang));
    EXPECT_EQ(rang, 2);
    pu->Initialiser();
    EXPECT_TRUE(pu->EstVide());
}

} // namespace

namespace {

// A layout that answers the column settings one at a time only: what the grid and the panel
// did before they wrote and read a column's settings together.
class TParReglage : public TPUSerialisationColonnes
{
    VW_CLASS(TParReglage, TPUSerialisationColonnes)
public:
    explicit TParReglage(TImplPersistanceColonnes* AImpl)
        : inherited(QStringLiteral("essai"), RefPtr<TImplPersistanceColonnes>(AImpl)) {}
    void SetReglagesColonne(const QString& N, const TReglagesColonne& R, uint8_t O) override
    {
        IPersistanceColonnes::SetReglagesColonne(N, R, O);
    }
    TReglagesColonneLus GetReglagesColonne(const QString& N, int32_t D) override
    {
        return IPersistanceColonnes::GetReglagesColonne(N, D);
    }
};

QByteArray Octets(TImplPersistanceColonnes* AP)
{
    TBytesStream flux;
    TSauvegardeurTLV::EcrireTLV(AP->Proprietes(), &flux);
    return flux.Bytes();
}

// A copy of a tree, independent of it.
RefPtr<TImplPersistanceColonnes> Copie(TImplPersistanceColonnes* AP)
{
    RefPtr<TImplPersistanceColonnes> c = Nouvelle();
    c->Proprietes() = AP->Proprietes();
    return c;
}

// The trees a save meets: empty, the list's own earlier layout, and damaged or foreign ones.
RefPtr<TImplPersistanceColonnes> Depart(int32_t ACas)
{
    RefPtr<TImplPersistanceColonnes> p = Nouvelle();
    TProprietes& t = p->Proprietes();
    switch (ACas) {
    case 0:
        break;
    case 1:   // an earlier layout of the same columns, other values
        for (const char* n : {"A", "B", "C", "D", "E"}) {
            p->SetRang(QLatin1String(n), 9);
            p->SetTailleEnPX(QLatin1String(n), 33);
            p->SetVisible(QLatin1String(n), false);
            p->SetDisponible(QLatin1String(n), false);
        }
        p->SetTriColonne(QStringLiteral("A"), true, 2, true, -1);
        break;
    case 2:   // a plain value where a set belongs, settings of the wrong type, other case
        t.Affecter(QStringLiteral("Colonne_A"), 5);
        t.Affecter(QStringLiteral("Colonne_B.Rang"), QStringLiteral("deux"));
        t.Affecter(QStringLiteral("Colonne_B.Visible"), 1);
        t.Affecter(QStringLiteral("colonne_c.tri"), 1);
        t.Affecter(QStringLiteral("COLONNE_C.SENSTRI"), -1);
        t.Affecter(QStringLiteral("Colonne_D"), TProprietes());
        break;
    case 3:   // columns the list lacks that hold the sort levels, and a level 0
        p->SetTriColonne(QStringLiteral("Y"), true, 1, true, -1);
        p->SetTriColonne(QStringLiteral("Z"), true, 2, false, 1);
        p->SetRang(QStringLiteral("X"), 1);
        t.Affecter(QStringLiteral("Colonne_W.Tri"), 0);
        t.Affecter(QStringLiteral("Colonne_W.SensTri"), 1);
        break;
    }
    return p;
}

// The lists the saves start from: hidden, moved, resized and sorted columns.
void Preparer(TListe& AListe, int32_t ACas)
{
    switch (ACas) {
    case 0:
        break;
    case 1:
        AListe.P.SetLargeurColonne(QStringLiteral("B"), 140);
        AListe.Col("C")->LargeurMM = 33;
        AListe.Col("A")->SetEditable(false);
        AListe.Col("D")->Autorisee = false;
        AListe.P.SetColonneAffichee(QStringLiteral("E"), false);
        AListe.P.SetRangColonne(QStringLiteral("A"), 4);
        AListe.P.SetNombreTris(1);
        SetNomColonneTri(&AListe.P, 1, QStringLiteral("C"));
        AListe.P.SetCumul(3);
        AListe.P.SetNombreNiveaux(2);
        break;
    case 2:
        AListe.P.SetNombreTris(2);
        SetNomColonneTri(&AListe.P, 1, QStringLiteral("E"));
        SetNomColonneTri(&AListe.P, 2, QStringLiteral("A"));
        AListe.P.SetColonneAffichee(QStringLiteral("B"), false);
        break;
    }
}

TEST(PersistanceColonnes, ReglagesEnBlocCommeUnAUn)
{
    // Each list state saved over each starting tree with each option mask, with the settings
    // together and one at a time: the same bytes; each tree read back into two lists either way:
    // the same layouts saved again.
    const uint8_t masques[] = {Tout, Largeurs, Tris, uint8_t(Rang | Visibilite), uint8_t(Tout & ~Tris), Cumul};
    for (int32_t liste = 0; liste < 3; ++liste)
        for (int32_t depart = 0; depart < 4; ++depart)
            for (const uint8_t masque : masques) {
                const QString cas = QStringLiteral("liste %1, arbre %2, options %3").arg(liste).arg(depart).arg(masque);
                TListe a(QStringLiteral("ABCDE"));
                Preparer(a, liste);
                RefPtr<TImplPersistanceColonnes> unParUn = Depart(depart);
                RefPtr<TImplPersistanceColonnes> enBloc = Copie(unParUn.Get());
                std::unique_ptr<TParReglage, FreeObjectDeleter> ancien(NewObject<TParReglage>(unParUn.Get()));
                a.P.SauverColonnes(ancien.get(), masque);
                a.P.SauverColonnes(enBloc.Get(), masque);
                EXPECT_EQ(Octets(enBloc.Get()), Octets(unParUn.Get())) << cas.toStdString();

                RefPtr<TImplPersistanceColonnes> lue = Depart(depart);
                TListe b(QStringLiteral("ABCDEF")), c(QStringLiteral("ABCDEF"));
                Preparer(b, 2);
                Preparer(c, 2);
                std::unique_ptr<TParReglage, FreeObjectDeleter> lueUnParUn(NewObject<TParReglage>(lue.Get()));
                b.P.ChargerColonnes(lueUnParUn.get(), masque);
                c.P.ChargerColonnes(lue.Get(), masque);
                RefPtr<TImplPersistanceColonnes> sb = Nouvelle(), sc = Nouvelle();
                b.P.SauverColonnes(sb.Get(), Tout);
                c.P.SauverColonnes(sc.Get(), Tout);
                EXPECT_EQ(Octets(sc.Get()), Octets(sb.Get())) << cas.toStdString();
                EXPECT_EQ(c.Ordre(), b.Ordre()) << cas.toStdString();
                EXPECT_EQ(c.Affichees(), b.Affichees()) << cas.toStdString();
            }
}

TEST(PersistanceColonnes, DispositionLueUneFoisReappliquee)
{
    // A first layout read once and applied after other layouts leaves the list as loading it
    // from the tree does, whichever layout came before.
    TListe modele(QStringLiteral("ABCDE"));
    Preparer(modele, 1);
    RefPtr<TImplPersistanceColonnes> initiale = Nouvelle();
    modele.P.SauverColonnes(initiale.Get(), Tout);
    TListe a(QStringLiteral("ABCDE")), b(QStringLiteral("ABCDE"));
    const TDispositionColonnesLue gardee = a.P.LireDispositionColonnes(initiale.Get());
    for (int32_t depart = 0; depart < 4; ++depart) {
        RefPtr<TImplPersistanceColonnes> autre = Depart(depart);
        a.P.ChargerColonnes(autre.Get(), Tout);
        b.P.ChargerColonnes(autre.Get(), Tout);
        a.P.AppliquerDispositionColonnes(gardee, Tout);
        b.P.ChargerColonnes(initiale.Get(), Tout);
        RefPtr<TImplPersistanceColonnes> sa = Nouvelle(), sb = Nouvelle();
        a.P.SauverColonnes(sa.Get(), Tout);
        b.P.SauverColonnes(sb.Get(), Tout);
        EXPECT_EQ(Octets(sa.Get()), Octets(sb.Get())) << depart;
        EXPECT_EQ(a.Ordre(), b.Ordre()) << depart;
        EXPECT_EQ(a.Ordre(), QStringLiteral("BCDAE")) << depart;
    }
}

} // namespace
