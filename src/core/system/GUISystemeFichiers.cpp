/*
 * Builds the file-type filter text from a list of definitions and converts such text for Qt's
 * dialogs. ConstruireChaineFiltre writes caption and pattern pairs separated by "|", and
 * ConvertirFiltreQt splits them again, so both must agree on that separator and a caption must not
 * contain it. Order matters throughout: the definitions' order becomes the order of the entries.
 */
#include "core/system/GUISystemeFichiers.h"

#include "core/Format.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(STousLesFichiers, "Tous les fichiers");

namespace {

const QString Separateur = QStringLiteral("|");

// Joins the patterns from ADebut on, all of them when AGroupe is null, otherwise that group's
// only: ".xml" and ".txt" give "*.xml;*.txt".
QString MotifsDe(const QList<TypeDefinitionFiltre>& ADefinitions, qsizetype ADebut, const QString* AGroupe)
{
    QStringList motifs;
    for (qsizetype i = ADebut; i < ADefinitions.size(); ++i)
        if (!AGroupe || ADefinitions[i].TitreRegroupement == *AGroupe)
            motifs << QStringLiteral("*") + ADefinitions[i].Extension;
    return motifs.join(QLatin1Char(';'));
}

QString Entree(const QString& ATitre, const QString& AMotifs)
{
    // Ends with a separator because a type's own entry always follows a group or the entry for all
    // types.
    return Format(QStringLiteral("%s (%s)|%s|"), {ATitre, AMotifs, AMotifs});
}

} // namespace

TypeDefinitionFiltre TypeDefinitionFiltre::Create(const QString& ATitre, const QString& AExtension,
                                                  const QString& ATitreRegroupement)
{
    TypeDefinitionFiltre d;
    d.Init(ATitre, AExtension, ATitreRegroupement);
    return d;
}

void TypeDefinitionFiltre::Init(const QString& ATitre, const QString& AExtension, const QString& ATitreRegroupement)
{
    Titre = ATitre;
    Extension = AExtension;
    TitreRegroupement = ATitreRegroupement;
}

TypeDefinitionsFiltre TypeDefinitionsFiltre::Create(const QList<TypeDefinitionFiltre>& ADefinitions,
                                                    bool AAvecFiltreTous)
{
    TypeDefinitionsFiltre d;
    d.FDefinitions = ADefinitions;
    d.FAvecFiltreTous = AAvecFiltreTous;
    return d;
}

TypeDefinitionFiltre TypeDefinitionsFiltre::Get(int32_t AIndex) const
{
    return AIndex >= 0 && AIndex < FDefinitions.size() ? FDefinitions[AIndex] : TypeDefinitionFiltre();
}

QString TypeDefinitionsFiltre::ConstruireChaineFiltre() const
{
    QString resultat;
    TypeDefinitionFiltre tous;
    // Only the patterns are taken from tous: its caption already carries them in brackets, and
    // Entree adds them itself.
    if (TryContruireFiltreTous(tous)) resultat += Entree(LoadResString(STousLesFichiers), tous.Extension);
    QStringList groupesVus;
    for (qsizetype i = 0; i < FDefinitions.size(); ++i) {
        const TypeDefinitionFiltre& d = FDefinitions[i];
        if (!d.TitreRegroupement.isEmpty() && !groupesVus.contains(d.TitreRegroupement)) {
            groupesVus << d.TitreRegroupement;
            // The search can start at i, since this is the group's first type and no earlier one
            // belongs to it.
            resultat += Entree(d.TitreRegroupement, MotifsDe(FDefinitions, i, &d.TitreRegroupement));
        }
        resultat += Format(QStringLiteral("%s (*%s)|*%s"), {d.Titre, d.Extension, d.Extension});
        // No separator after the last type, which would add an empty item to the split.
        if (i + 1 < FDefinitions.size()) resultat += Separateur;
    }
    return resultat;
}

bool TypeDefinitionsFiltre::TryContruireFiltreTous(TypeDefinitionFiltre& ADefinition) const
{
    if (!FAvecFiltreTous || FDefinitions.size() < 2) {
        // The output is cleared on refusal, so a caller never keeps an earlier definition.
        ADefinition = TypeDefinitionFiltre();
        return false;
    }
    const QString motifs = MotifsDe(FDefinitions, 0, nullptr);
    // Extension holds the whole pattern list here, such as "*.xml;*.txt", not one suffix with its
    // dot.
    ADefinition.Init(Format(QStringLiteral("%s (%s)"), {LoadResString(STousLesFichiers), motifs}), motifs);
    return true;
}

void TypeDefinitionsFiltre::MettreEnPremierLExtension(const QString& AExtension)
{
    for (qsizetype i = 0; i < FDefinitions.size(); ++i)
        if (FDefinitions[i].Extension.compare(AExtension, Qt::CaseInsensitive) == 0) {
            // Returning right after the move matters, as the list has just been reordered. An
            // unknown extension changes nothing.
            if (i > 0) FDefinitions.move(i, 0);
            return;
        }
}

QStringList TypeDefinitionsFiltre::ConstruireFiltresQt() const
{
    return ConvertirFiltreQt(ConstruireChaineFiltre());
}

QStringList ConvertirFiltreQt(const QString& AChaineFiltre)
{
    const QStringList elements = AChaineFiltre.split(Separateur);
    QStringList filtres;
    // Stopping at i + 1 drops a caption left without patterns; an empty text gives one item and so
    // no filter.
    for (qsizetype i = 0; i + 1 < elements.size(); i += 2) {
        QString titre = elements[i];
        const QString& motifs = elements[i + 1];
        // Qt reads the patterns from the brackets that end the filter, separated by blanks
        const QString deja = QStringLiteral("(") + motifs + QStringLiteral(")");
        // "Docs (*.a;*.b)" with patterns "*.a;*.b" is cut to "Docs", then becomes "Docs (*.a
        // *.b)".
        if (titre.endsWith(deja)) titre.chop(deja.size());
        titre = titre.trimmed();
        const QString liste = motifs.split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        // An empty caption leaves just the bracketed patterns, without a leading blank.
        filtres << (titre.isEmpty() ? QString() : titre + QLatin1Char(' ')) + QLatin1Char('(') + liste +
                       QLatin1Char(')');
    }
    return filtres;
}
