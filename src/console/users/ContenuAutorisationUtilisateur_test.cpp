// The rights tree over a real user base whose groups' service applies each write to its tables:
// shared states, the rules of the clicks, the locks, and what a write keeps.
#include "console/users/ContenuAutorisationUtilisateur.h"
#include "console/users/ProfilsUtilisateursEssai_test.h"

#include <QImage>
#include <QSet>
#include <gtest/gtest.h>
#include <memory>

namespace EssaiArbreDroits {

using E = TypeEtatCoche;
using GA = TypeGenreAutorisation;
using UC = TypeUtilisateurCategorie;

struct TBancArbre : TBancProfils
{
    std::unique_ptr<TContenuAutorisationUtilisateur, FreeObjectDeleter> Contenu;
    std::unique_ptr<TListeSelec> Liste;
    RefPtr<IInformationApplication> Info = Information();
    QStringList Echecs;

    ~TBancArbre()
    {
        Liste.reset();
        Contenu.reset();
    }
    void Ouvrir(const std::vector<uint32_t>& AProfils, UC ACategorie, int32_t ASection, bool ASuper = false, int32_t ALargeur = 300)
    {
        Liste.reset();
        Contenu.reset(NewObject<TContenuAutorisationUtilisateur>(Info.Get(), ASuper));
        Contenu->SignalerEchec = [this](const QString& T) { Echecs << T; };
        Contenu->DefinirProfils(Gestion.Get(), Droits.Get(), AProfils, ASuper);
        switch (ACategorie) {
        case UC::TUC_Admin: Contenu->AfficherCategorieAdmin(ASection); break;
        case UC::TUC_Modif: Contenu->AfficherCategorieModif(ASection); break;
        case UC::TUC_Consult: Contenu->AfficherCategorieConsult(ASection); break;
        }
        Liste.reset(TListeSelec::CreateIntegree(nullptr, nullptr));
        Liste->resize(400, 600);
        Liste->DefinirColonnes({0}, {ALargeur}, {}, {});
        Liste->DefinirLignesTitre({0});
        Liste->show();
        using O = TypeOptionListeSelec;
        ASSERT_TRUE(Liste->SetContenu(Contenu.get(), {O::cSelecAvecMultiSelection, O::cSelecAvecCheck}));
    }
    QStringList Textes()
    {
        QStringList r;
        for (int32_t l = 0; l < Contenu->GetNbLignes(Liste.get()); ++l) r << Contenu->GetTexteChampLigne(0, Contenu->GetContenuLigne(l), 0);
        return r;
    }
    int32_t Ligne(const char* ATexte)
    {
        const QStringList t = Textes();
        const int32_t l = int32_t(t.indexOf(QString::fromUtf8(ATexte)));
        EXPECT_GE(l, 0) << ATexte;
        return l;
    }
    E Etat(const char* ATexte) { return Liste->GetEtatCoche(Ligne(ATexte)); }
    bool Verrouille(const char* ATexte) { return !Contenu->EstCocheEditable(Ligne(ATexte)); }
    void Cocher(const char* ATexte, bool AValeur) { Liste->AffecterEtatCocheLigne(Ligne(ATexte), AValeur ? 1 : 0, 0, false); }
};

constexpr const char* CreerMatieres = "Créer des matières";

// Three modifiers, two of them allowed to create subjects: mixed; checking writes all three and
// the row shows checked; the members no row stands for stay.
TEST(ArbreDroits, EtatMixteEtCocheEcriteDansChaqueProfil)
{
    TBancArbre b;
    const uint32_t p1 = b.Profil(QStringLiteral("A"), GA::GA_Modif);
    const uint32_t p2 = b.Profil(QStringLiteral("B"), GA::GA_Modif);
    const uint32_t p3 = b.Profil(QStringLiteral("C"), GA::GA_Modif);
    b.FixerDroits(p3, {{11, false}});
    b.Ouvrir({p1, p2, p3}, UC::TUC_Modif, 3);
    EXPECT_EQ(b.Textes(), (QStringList{CreerMatieres, QStringLiteral("Modifier des matières"), QStringLiteral("Supprimer des matières")}));
    EXPECT_EQ(b.Contenu->GetTexteTitre(b.Liste.get(), 0, 0), QStringLiteral("Matières"));
    EXPECT_EQ(b.Etat(CreerMatieres), E::cEtatMixte);
    b.OublierAppels();
    b.Cocher(CreerMatieres, true);
    EXPECT_EQ(b.Appels().count(QStringLiteral("GroupeUtilisateurs.ModifierDroits")), 3);
    EXPECT_EQ(b.Etat(CreerMatieres), E::cEtatCoche);
    for (uint32_t p : {p1, p2, p3}) {
        EXPECT_TRUE(b.Droit(p, 11));
        // a profile created with the defaults still holds the members of no row
        for (int32_t m : {2, 29, 54, 150, 180, 183}) EXPECT_TRUE(b.Stockes(p).Contient(m)) << p << " " << m;
    }
    EXPECT_EQ(DroitsEnOctets(b.Stockes(p3)), DroitsEnOctets(DroitsParDefautModification()));
    // and unchecking takes it from all three
    b.Cocher(CreerMatieres, false);
    EXPECT_EQ(b.Etat(CreerMatieres), E::cEtatDecoche);
    for (uint32_t p : {p1, p2, p3}) EXPECT_FALSE(b.Droit(p, 11));
    EXPECT_TRUE(b.Echecs.isEmpty());
}

// The last access to a working group is not taken away.
TEST(ArbreDroits, LeDernierAccesAUnGroupeDeTravailReste)
{
    TBancArbre b;
    const uint32_t p1 = b.Profil(QStringLiteral("A"), GA::GA_Modif);
    const uint32_t p2 = b.Profil(QStringLiteral("B"), GA::GA_Modif);
    // B reaches the plannings only: every other access is unchecked in one profile at least
    b.FixerDroits(p2, {{56, false}, {100, false}, {67, false}, {79, false}, {54, false}, {58, false}, {57, false}});
    const TypeEnsembleDroits avant1 = b.Stockes(p1), avant2 = b.Stockes(p2);
    b.Ouvrir({p1, p2}, UC::TUC_Modif, 0);
    EXPECT_EQ(b.Etat("Accéder aux plannings"), E::cEtatCoche);
    b.Cocher("Accéder aux plannings", false);
    EXPECT_EQ(b.Etat("Accéder aux plannings"), E::cEtatCoche);
    EXPECT_EQ(DroitsEnOctets(b.Stockes(p1)), DroitsEnOctets(avant1));
    EXPECT_EQ(DroitsEnOctets(b.Stockes(p2)), DroitsEnOctets(avant2));
    // with another access shared by both, it goes
    b.FixerDroits(p2, {{56, true}});
    b.Ouvrir({p1, p2}, UC::TUC_Modif, 0);
    b.Cocher("Accéder aux plannings", false);
    EXPECT_EQ(b.Etat("Accéder aux plannings"), E::cEtatDecoche);
}

// A right and its sub-right: unchecking the right takes the sub-right, checking the sub-right
// gives the right; the same Booleans show in "Salles" and "Cours et services".
TEST(ArbreDroits, DroitEtSousDroit)
{
    TBancArbre b;
    const uint32_t p = b.Profil(QStringLiteral("A"), GA::GA_Modif);
    b.FixerDroits(p, {{59, true}, {60, true}});
    constexpr const char* Demandes = "Faire des demandes de réservation pour les salles auxquelles ils n'ont pas accès";
    constexpr const char* Occupees = "Même si les salles sont occupées";
    b.Ouvrir({p}, UC::TUC_Modif, 7);
    EXPECT_EQ(b.Etat(Occupees), E::cEtatCoche);
    b.Cocher(Demandes, false);
    EXPECT_FALSE(b.Droit(p, 59));
    EXPECT_FALSE(b.Droit(p, 60));
    EXPECT_EQ(b.Etat(Occupees), E::cEtatDecoche);
    b.Ouvrir({p}, UC::TUC_Modif, 8);
    b.Cocher(Occupees, true);
    EXPECT_TRUE(b.Droit(p, 59));
    EXPECT_TRUE(b.Droit(p, 60));
    EXPECT_EQ(b.Etat(Demandes), E::cEtatCoche);
    // the hourly costs' row writes both of its Booleans
    b.Ouvrir({p}, UC::TUC_Modif, 10);
    b.Cocher("Consulter et affecter les coûts horaires des enseignants", true);
    EXPECT_TRUE(b.Droit(p, 65) && b.Droit(p, 66));
}

// Who may change what: an administrator profile only through the super-administrator, and then
// only its password right; a profile in use not by another administrator.
TEST(ArbreDroits, VerrousParProfilEtOperateur)
{
    TBancArbre b;
    const uint32_t admin = b.Profil(QStringLiteral("Admin"), GA::GA_Admin);
    const uint32_t modif = b.Profil(QStringLiteral("Modif"), GA::GA_Modif);
    b.Affecter(modif);
    const QStringList admin1{"Activer le mode Usage Exclusif", "Lancer le placement automatique", "Répartir les cours dans les salles",
                             "Utiliser le Service web", "Gérer la clôture de période",
                             "Autoriser la consultation d'une base enregistrée sur le poste"};
    b.Ouvrir({admin}, UC::TUC_Admin, 1, false);
    for (const QString& t : admin1) EXPECT_TRUE(b.Verrouille(t.toUtf8().constData())) << qPrintable(t);
    EXPECT_TRUE(b.Verrouille("Modifier les mots de passe des utilisateurs"));
    b.Ouvrir({admin}, UC::TUC_Admin, 1, true);
    for (const QString& t : admin1) EXPECT_TRUE(b.Verrouille(t.toUtf8().constData())) << qPrintable(t);
    EXPECT_FALSE(b.Verrouille("Modifier les mots de passe des utilisateurs"));
    b.Cocher("Modifier les mots de passe des utilisateurs", true);
    EXPECT_TRUE(b.Droit(admin, 111));

    b.Ouvrir({modif}, UC::TUC_Modif, 3, false);
    for (const char* t : {CreerMatieres, "Modifier des matières", "Supprimer des matières"}) EXPECT_TRUE(b.Verrouille(t)) << t;
    b.Ouvrir({modif}, UC::TUC_Modif, 3, true);
    EXPECT_FALSE(b.Verrouille(CreerMatieres));
}

// A consultant who may not consult the teachers may not see their hour counts either.
TEST(ArbreDroits, ConsultationDesEnseignantsEtSesDependances)
{
    TBancArbre b;
    const uint32_t p = b.Profil(QStringLiteral("Consultation"), GA::GA_Consult);
    constexpr const char* Dependants[] = {"Consulter les décomptes et volumes horaires des enseignants",
                                          "Consulter les coûts horaires des enseignants", "Consulter les services des enseignants"};
    b.FixerDroits(p, {{4, false}});
    b.Ouvrir({p}, UC::TUC_Consult, 6);
    for (const char* t : Dependants) {
        EXPECT_TRUE(b.Verrouille(t)) << t;
        QString hint;
        bool force = false;
        const int32_t l = b.Ligne(t);
        uint32_t n = 0;
        ASSERT_TRUE(b.Contenu->LigneEnNumero(l, n));
        b.Contenu->GetHintCelluleArticle(hint, b.Liste.get(), n, b.Contenu->GetContenuLigne(l), 0, l, force);
        EXPECT_EQ(hint, QStringLiteral("Vous ne pouvez autoriser ce droit sans autoriser la consultation des enseignants dans la catégorie "
                                       "Enseignants"));
        EXPECT_TRUE(force);
    }
    EXPECT_FALSE(b.Verrouille("Consulter les décomptes horaires des matières"));
    // given the consultation, they open; taking it again clears them
    b.FixerDroits(p, {{4, true}, {8, true}, {65, true}, {93, true}});
    b.Ouvrir({p}, UC::TUC_Consult, 6);
    for (const char* t : Dependants) EXPECT_FALSE(b.Verrouille(t)) << t;
    b.Ouvrir({p}, UC::TUC_Consult, 2);
    b.Cocher("Consulter les enseignants (liste, emplois du temps...)", false);
    for (int32_t c : {4, 8, 65, 93}) EXPECT_FALSE(b.Droit(p, c)) << c;
}

// Outside France the row of the postal mail is left out; the rows after it keep their texts and
// Booleans.
TEST(ArbreDroits, HorsDeFranceSansCourrierPostal)
{
    TBancArbre b;
    const uint32_t p = b.Profil(QStringLiteral("A"), GA::GA_Modif);
    b.Ouvrir({p}, UC::TUC_Modif, 14);
    EXPECT_TRUE(b.Textes().contains(QStringLiteral("Envoyer via Maileva")));
    const int32_t enFrance = int32_t(b.Textes().size());
    b.Info = TBancProfils::Information(TypePaysDistribution::BELGIQUE);
    b.Ouvrir({p}, UC::TUC_Modif, 14);
    const QStringList t = b.Textes();
    EXPECT_FALSE(t.contains(QStringLiteral("Envoyer via Maileva")));
    EXPECT_EQ(t.size(), enFrance - 1);
    EXPECT_EQ(t.indexOf(QStringLiteral("Impressions, PDF, HTML")), t.indexOf(QStringLiteral("Envoyer des e-mails")) + 1);
    b.Cocher("Générer des pages HTML", true);
    EXPECT_TRUE(b.Droit(p, 49));
}

// A write the server refuses is said, and the row shows what the base still holds.
TEST(ArbreDroits, EcritureRefuseeSignalee)
{
    TBancArbre b;
    const uint32_t p = b.Profil(QStringLiteral("Profs"), GA::GA_Modif);
    b.Ouvrir({p}, UC::TUC_Modif, 3);
    b.B.Groupes->Echecs << QStringLiteral("ModifierDroits");
    b.Cocher(CreerMatieres, false);
    EXPECT_EQ(b.Echecs, QStringList{QStringLiteral("Les autorisations du profil \"Profs\" n'ont pas pu être enregistrées.")});
    EXPECT_EQ(b.Etat(CreerMatieres), E::cEtatCoche);
    EXPECT_TRUE(b.Droit(p, 11));
}

// One click writes every profile through the same service: a profile the server refuses is
// said and keeps its right, and the profiles after it are still written.
TEST(ArbreDroits, UnRefusNArretePasLesProfilsSuivants)
{
    struct Cas
    {
        QStringList refuses;
    };
    const Cas cas[] = {{{QStringLiteral("A")}}, {{QStringLiteral("B")}}, {{QStringLiteral("C")}},
                       {{QStringLiteral("A"), QStringLiteral("C")}}, {{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}}};
    for (const Cas& c : cas) {
        TBancArbre b;
        const QStringList noms{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        std::vector<uint32_t> profils;
        for (const QString& n : noms) profils.push_back(b.Profil(n, GA::GA_Modif));
        b.Ouvrir(profils, UC::TUC_Modif, 3);
        b.B.Groupes->AvantAppel = [&c](const QString& AMethode, const QStringList& AArguments) {
            if (AMethode == QLatin1String("ModifierDroits") && c.refuses.contains(AArguments.value(0)))
                throw Exception(QStringLiteral("refusé"));
        };
        b.OublierAppels();
        b.Cocher(CreerMatieres, false);
        const QString cle = c.refuses.join(u',');
        EXPECT_EQ(b.Appels().count(QStringLiteral("GroupeUtilisateurs.ModifierDroits")), 3) << qPrintable(cle);
        QStringList attendus;
        for (const QString& n : c.refuses)
            attendus << QStringLiteral("Les autorisations du profil \"%1\" n'ont pas pu être enregistrées.").arg(n);
        EXPECT_EQ(b.Echecs, attendus) << qPrintable(cle);
        for (size_t i = 0; i < profils.size(); ++i) EXPECT_EQ(b.Droit(profils[i], 11), c.refuses.contains(noms[int(i)])) << qPrintable(cle);
        EXPECT_EQ(b.Etat(CreerMatieres), c.refuses.size() == 3 ? E::cEtatCoche : E::cEtatMixte) << qPrintable(cle);
        b.B.Groupes->AvantAppel = nullptr;
    }
}

// A profile deleted meanwhile is left out of the states and of the writes.
TEST(ArbreDroits, ProfilDisparuIgnore)
{
    TBancArbre b;
    const uint32_t p1 = b.Profil(QStringLiteral("A"), GA::GA_Modif);
    const uint32_t p2 = b.Profil(QStringLiteral("B"), GA::GA_Modif);
    b.FixerDroits(p2, {{11, false}});
    b.Ouvrir({p1, p2}, UC::TUC_Modif, 3);
    EXPECT_EQ(b.Etat(CreerMatieres), E::cEtatMixte);
    b.B->XiGroupeUtilisateurs()->SupprimerAvecControle(std::span<const uint32_t>(&p2, 1));
    b.Liste->Actualiser(false);
    EXPECT_EQ(b.Etat(CreerMatieres), E::cEtatCoche);
    b.OublierAppels();
    b.Cocher(CreerMatieres, false);
    EXPECT_EQ(b.Appels(), QStringList{QStringLiteral("GroupeUtilisateurs.ModifierDroits")});
    EXPECT_FALSE(b.Droit(p1, 11));
}

// After a click the rows are refreshed in place: each one shows what a full refill shows (caption,
// order, state, lock), whatever the click changed or was refused.
TEST(ArbreDroits, LesLignesApresUnClicSontCellesDUnRemplissage)
{
    constexpr const char* Demandes = "Faire des demandes de réservation pour les salles auxquelles ils n'ont pas accès";
    constexpr const char* Occupees = "Même si les salles sont occupées";
    struct Cas
    {
        const char* nom;
        GA genre;
        UC categorie;
        int32_t section;
        std::vector<std::pair<const char*, bool>> clics;
        E fin;   // the last clicked row's state
        std::initializer_list<std::pair<int32_t, bool>> droits = {};
        bool super = false;
        bool refus = false;
    };
    const Cas cas[] = {
        {"mixte puis coché", GA::GA_Modif, UC::TUC_Modif, 3, {{CreerMatieres, true}}, E::cEtatCoche, {{11, false}}},
        {"coché puis décoché", GA::GA_Modif, UC::TUC_Modif, 3, {{CreerMatieres, true}, {CreerMatieres, false}}, E::cEtatDecoche, {{11, false}}},
        {"droit et sous-droit", GA::GA_Modif, UC::TUC_Modif, 7, {{Demandes, false}}, E::cEtatDecoche, {{59, true}, {60, true}}},
        {"sous-droit donne le droit", GA::GA_Modif, UC::TUC_Modif, 8, {{Occupees, true}}, E::cEtatCoche, {{59, false}, {60, false}}},
        {"dernier groupe de travail", GA::GA_Modif, UC::TUC_Modif, 0, {{"Accéder aux plannings", false}}, E::cEtatCoche,
         {{56, false}, {100, false}, {67, false}, {79, false}, {54, false}, {58, false}, {57, false}}},
        {"consultation des enseignants", GA::GA_Consult, UC::TUC_Consult, 2,
         {{"Consulter les enseignants (liste, emplois du temps...)", false}}, E::cEtatDecoche, {{4, true}, {8, true}}},
        {"lignes verrouillées", GA::GA_Admin, UC::TUC_Admin, 1, {{"Modifier les mots de passe des utilisateurs", true}}, E::cEtatCoche,
         {{111, false}}, true},
        {"écriture refusée", GA::GA_Modif, UC::TUC_Modif, 3, {{CreerMatieres, false}}, E::cEtatCoche, {}, false, true},
    };
    for (const Cas& k : cas) {
        TBancArbre b;
        std::vector<uint32_t> profils{b.Profil(QStringLiteral("A"), k.genre), b.Profil(QStringLiteral("B"), k.genre)};
        b.FixerDroits(profils[1], k.droits);
        b.Ouvrir(profils, k.categorie, k.section, k.super);
        if (k.refus) b.B.Groupes->Echecs << QStringLiteral("ModifierDroits");
        const auto lignes = [&b] {
            QStringList r;
            for (int32_t l = 0; l < b.Contenu->GetNbLignes(b.Liste.get()); ++l) {
                const TypeContenuLigne c = b.Contenu->GetContenuLigne(l);
                QStringList drapeaux;
                for (TypeCliquabilite f : c.Cliquabilite.Valeurs()) drapeaux << NomValeur(f);
                r << QStringLiteral("%1 | %2 %3 | état %4 | %5 | %6")
                         .arg(b.Contenu->GetTexteChampLigne(0, c, 0))
                         .arg(c.GenreLigne)
                         .arg(c.NumeroRef)
                         .arg(int32_t(b.Liste->GetEtatCoche(l)))
                         .arg(b.Contenu->EstCocheEditable(l) ? QStringLiteral("libre") : QStringLiteral("verrouillée"))
                         .arg(drapeaux.join(u','));
            }
            return r;
        };
        for (const auto& [texte, valeur] : k.clics) b.Cocher(texte, valeur);
        const QStringList apresClic = lignes();
        b.Liste->Actualiser(false);
        EXPECT_EQ(apresClic, lignes()) << k.nom;
        // and the refill itself saw the click's writes
        EXPECT_EQ(b.Etat(k.clics.back().first), k.fin) << k.nom;
    }
}

// The pictures after the captions, drawn where their hints answer: the course-creation warning
// and the secretariat picture on "Créer des cours", the information on the heading of rooms in
// courses, the secretariat on the consultant's rows; a row without a picture has no picture hint.
TEST(ArbreDroits, PictogrammesEtLeursExplications)
{
    TBancArbre b;
    const uint32_t p = b.Profil(QStringLiteral("A"), GA::GA_Modif);
    const uint32_t c = b.Profil(QStringLiteral("C"), GA::GA_Consult);
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    TVWPngImage info, attention, secretariat;
    for (TVWPngImage* i : {&info, &attention, &secretariat}) i->SetImage(image);
    const QString avertissement = QStringLiteral("Pour créer les cours placés à partir de la grille, il faut les droits de créer et de modifier les cours");
    const QString salles = QStringLiteral("Un utilisateur ayant accès à une salle pourra toujours l'affecter à un cours dont l'accès n'est pas limité");
    const QString espace = QStringLiteral("Cette autorisation est aussi valable pour une connexion à l'Espace Secrétariat");
    // every hint a picture of that line gives inside the line's cell (the grid's own rectangle of
    // it, after the fixed column), none outside it
    const auto hints = [&b](const char* ATexte) {
        b.Liste->grab();
        const int32_t l = b.Ligne(ATexte);
        const TRect cellule = b.Liste->ListeChoix->CellRect(b.Liste->ColonneContenuEnColonneListe(0), b.Liste->LigneContenuEnLigneListe(l));
        QSet<QString> r;
        for (int32_t y = 0; y < 600; ++y)
            for (int32_t x = 0; x < 400; ++x) {
                const QString h = b.Contenu->HintImage(l, QPoint(x, y));
                if (h.isEmpty()) continue;
                EXPECT_TRUE(x >= cellule.Left && x < cellule.Right && y >= cellule.Top && y < cellule.Bottom)
                    << ATexte << " " << x << "," << y << " hors de " << cellule.Left << ".." << cellule.Right;
                r.insert(h);
            }
        return r;
    };
    struct Cas
    {
        UC Categorie;
        int32_t Section;
        const char* Ligne;
        QSet<QString> Attendus;
        int32_t Largeur = 300;
    };
    const Cas cas[] = {
        {UC::TUC_Modif, 8, "Créer des cours", {avertissement, espace}},
        {UC::TUC_Modif, 8, "Gérer les salles dans les cours", {salles}},
        {UC::TUC_Modif, 8, "Annuler des cours", {espace}},
        {UC::TUC_Modif, 8, "Rechercher des salles pour les cours existants", {}},
        {UC::TUC_Modif, 0, "Accéder aux plannings", {espace}},
        {UC::TUC_Consult, 6, "Consulter les pondérations des cours", {espace}},
        {UC::TUC_Consult, 6, "Consulter les décomptes horaires des matières", {}},
        // a caption longer than its cell gives way to its pictures, inside the cell
        {UC::TUC_Modif, 8, "Créer des cours", {avertissement, espace}, 60},
        {UC::TUC_Modif, 8, "Gérer les salles dans les cours", {salles}, 90},
        {UC::TUC_Consult, 6, "Consulter les pondérations des cours", {espace}, 90},
        // too narrow for both: the first one only, after the check box
        {UC::TUC_Modif, 8, "Créer des cours", {avertissement}, 40},
    };
    for (const Cas& k : cas) {
        b.Ouvrir({k.Categorie == UC::TUC_Consult ? c : p}, k.Categorie, k.Section, false, k.Largeur);
        b.Contenu->DefinirImages(&info, &attention, &secretariat);
        EXPECT_EQ(hints(k.Ligne), k.Attendus) << k.Ligne << " " << k.Largeur;
    }
}

} // namespace EssaiArbreDroits
