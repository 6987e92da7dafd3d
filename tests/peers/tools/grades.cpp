// Orders grades read from the bytes a peer packed, for the check that builds them with Python's
// struct. One request per line on standard input: two grades as the hexadecimal of their 8
// stored bytes, separated by a blank. One answer line each: the sign of their order (-1, 0, 1),
// then the bytes of each grade as we write it back.
#include "serialisation/BinaryFormatter.h"
#include "sessions/types/TypesBaseUtilisateurs.h"
#include <QCoreApplication>
#include <QTextStream>

namespace {

TypeNote LireNote(const QByteArray& AOctets)
{
    TBytesStream flux(AOctets);
    TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
    return TypeNote(f.LireDouble());
}

QString EcrireNote(TypeNote ANote)
{
    TBinaryFormatter f;
    f.EcrireDouble(ANote.Valeur);
    return QString::fromLatin1(static_cast<TMemoryStream*>(f.GetFlux())->Bytes().toHex());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    InstallerComparateurTypeNote();
    QTextStream entree(stdin);
    QTextStream sortie(stdout);
    QString ligne;
    while (entree.readLineInto(&ligne)) {
        const QStringList L = ligne.split(u' ');
        const TypeNote a = LireNote(QByteArray::fromHex(L.value(0).toLatin1()));
        const TypeNote b = LireNote(QByteArray::fromHex(L.value(1).toLatin1()));
        sortie << TCompareTypeNote::Comparer(a, b) << ' ' << EcrireNote(a) << ' ' << EcrireNote(b) << '\n';
        sortie.flush();
    }
    return 0;
}
