// Arbitrary bytes read as a delimited text source, with each separator and each encoding, through
// a whole import run over the standard field kinds. The first byte picks the separator, the
// encoding assumed without a mark and the auto-correction; the second the header lines and the
// tuple limit. Every line split and joined again must split back to the same values.
#include "baseutilisateurs/import/ChampsImportStandard.h"
#include "baseutilisateurs/import/SourceImportTxt.h"
#include "core/Stream.h"
#include "core/text/Encoding.h"
#include "core/text/TextStreamReader.h"
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// A family field that creates nothing: the override adds the length of each item it is handed to
// FTaille, so the family step can run with no store of families behind it.
class TFamillesFuzz : public TChampImportFamille
{
    VW_CLASS(TFamillesFuzz, TChampImportFamille)
public:
    using inherited::inherited;
    void CreerEtAssocierUneFamille(const QString& AItem, int32_t) override { FTaille += AItem.size(); }
    qsizetype FTaille = 0;
};

// The import under test, with string, integer, composite, list and family fields. The transfer
// step is empty, so a run ends in the count LancerImport returns and in the rejections it reports.
class TImportFuzz : public TImport
{
    VW_CLASS(TImportFuzz, TImport)
public:
    TImportFuzz() : inherited(nullptr, TypeContexteImportExport()) {}
    void DeclarerChamps() override
    {
        AjouterChamp(new TChampImportString(QStringLiteral("Nom"), true, 20, 2));
        AjouterChamp(new TChampImportInteger(QStringLiteral("Age"), false, 0, 120, 18));
        AjouterChamp(TChampImportExport::CreateComposite<TChampImportExport>(
            QStringLiteral("Contact"), true,
            {new TChampImportString(QStringLiteral("Email"), false), new TChampImportListe(QStringLiteral("Tel"), false, 10)}));
        // Kept in a member as well as added to the fields, because ValiderTuple calls it through
        // its own type.
        Familles = new TFamillesFuzz(QStringLiteral("Familles"), false, 8, 8);
        AjouterChamp(Familles);
    }
    void InitialiserImport(TCorrespondanceImport*) override {}
    void ValiderEtTransfererImport(const TypeHandlerImportExport&, TCorrespondanceImport*) override {}
    bool ValiderTuple(int32_t, TCorrespondanceImport*, const TypeHandlerImportExport&) override
    {
        Familles->CreerEtAssocierFamilles(1);
        for (TChampImportExport* f : FChamps) f->VerificationDependances({}, 0);
        return true;
    }
    TFamillesFuzz* Familles = nullptr;
};

// Indexed modulo 6 in LLVMFuzzerTestOneInput: the two must change together.
const QChar Separateurs[] = {u';', u',', u'\t', u'|', u'"', u' '};

TEncoding* Encodage(uint8_t AChoix)
{
    switch (AChoix % 4) {
    case 0: return nullptr;   // the ANSI code page
    case 1: return TEncoding::UTF8();
    case 2: return TEncoding::Unicode();
    default: return TEncoding::BigEndianUnicode();
    }
}

// Compares the values and not the text of the line, so a line may be joined back in another
// writing as long as it splits to the same list.
void VerifierAllerRetour(const QString& ALigne, QChar ASeparateur)
{
    QStringList valeurs, relues;
    DecouperTexteDelimite(ALigne, ASeparateur, valeurs);
    if (valeurs.size() == 1 && valeurs[0].isEmpty()) return;   // joined, it is the empty text
    if (ASeparateur == u'"') return;                           // quotes cannot be escaped then
    DecouperTexteDelimite(JoindreTexteDelimite(valeurs, ASeparateur), ASeparateur, relues);
    if (relues != valeurs) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    static int argc = 1;
    static char nom[] = "fuzz";
    static char* argv[] = {nom, nullptr};
    // Qt accepts one application object per process and keeps references to argc and argv, hence
    // the statics, made at the first input and kept for the later ones.
    static QCoreApplication app(argc, argv);
    if (ASize < 2) return 0;
    // The uses of a byte share bits. With choix 0x45, the encoding is 1 (UTF-8), the separator 17
    // % 6 = 5 (space), auto-correction is on and the list separator is a comma. With lignes 0x2E,
    // there are 2 header lines, a limit of 5 tuples and pieces of 3.
    const uint8_t choix = AData[0], lignes = AData[1];
    const QChar separateur = Separateurs[(choix >> 2) % 6];
    const QByteArray octets(reinterpret_cast<const char*>(AData + 2), qsizetype(ASize - 2));

    TOptionsFormatImportExport options;
    options.SetSeparateurListe((choix & 0x80) ? u';' : u',');
    TBytesStream flux(octets);
    TSourceImportTxt source(&flux, separateur, lignes & 3, &options, Encodage(choix));
    if (lignes & 4) source.SetNombreTuple(lignes >> 3);
    std::unique_ptr<TImportFuzz, FreeObjectDeleter> import(NewObject<TImportFuzz>());
    // Declared after source and import, so it is destroyed before the fields associated through
    // it.
    std::unique_ptr<TCorrespondanceImport> c;
    source.InitialiserCorrespondance(c);
    if (!c) return 0;
    c->SetAutoCorrection(choix & 0x40);
    const char* champs[] = {"Nom", "Age", "Email", "Tel", "Familles", "Familles"};
    // The bound of 6 is the length of champs; further columns stay unassociated. The fifth and
    // sixth both go to Familles, which tries two columns on one field.
    for (int32_t i = 0; i < c->NbChampsSources() && i < 6; ++i)
        c->Associer(source.GetChampSource(i), import->GetChampParNomRef(QString::fromLatin1(champs[i])));
    import->ValiderCorrespondance(c.get(), [](auto...) {});
    int32_t rejets = 0;
    const int32_t valides = import->LancerImport(&source, c.get(), [&](TypeCodeValidationImportExport, TObject*,
                                                                       const EExceptionImportExport*, int32_t, const QStringList&) {
        ++rejets;
    });
    if (valides < 0 || valides > source.GetNbLignes()) __builtin_trap();
    TTextStreamReader lecteur(&flux, Encodage(choix));
    for (int32_t i = 0; i < lecteur.GetNbLignes() && i < 256; ++i) VerifierAllerRetour(lecteur.LireLigne(i), separateur);
    // read in small pieces, the lines are those of the text decoded whole
    TTextStreamReader entier(&flux, Encodage(choix), qsizetype(1) << 30);
    // From 1 to 16, never 0, so that pieces end inside lines.
    TTextStreamReader morceaux(&flux, Encodage(choix), 1 + (lignes >> 4));
    if (morceaux.GetNbLignes() != entier.GetNbLignes()) __builtin_trap();
    while (!entier.Eof())
        if (morceaux.ReadLine() != entier.ReadLine()) __builtin_trap();
    // The loop stops at the end of entier alone, so this catches text left over in morceaux.
    if (!morceaux.Eof()) __builtin_trap();
    return 0;
}
