# Our mobile-code correction and text-message numbers must agree with Python's phonenumbers: an
# overseas mobile written with the French code gets the code of the region phonenumbers finds it
# valid in, and the text-message form of a French number is its E.164 form.
import subprocess
import sys

import phonenumbers
from phonenumbers import PhoneNumberFormat, PhoneNumberType

TOOL = sys.argv[1]
# the overseas regions whose mobiles the correction knows
OVERSEAS = ["GP", "GF", "MQ", "RE", "YT"]


def ask(lines):
    out = subprocess.run([TOOL], input="".join(l + "\n" for l in lines), capture_output=True, text=True,
                         encoding="utf-8", check=True).stdout
    return out.splitlines()


def national(number):
    return "0" + str(number.national_number)


def region_codes(prefix):
    """The country codes of the overseas regions where a mobile with this national prefix is valid."""
    found = set()
    for region in OVERSEAS:
        for rest in ("000000", "123456", "201234", "001234"):
            candidate = phonenumbers.parse(prefix + rest, region)
            if phonenumbers.is_valid_number(candidate) and \
                    phonenumbers.number_type(candidate) == PhoneNumberType.MOBILE:
                found.add(str(candidate.country_code))
    return found


def main():
    failures = []

    # the five prefixes, given with the French code and the default code 33
    prefixes = ["0690", "0694", "0696", "0692", "0693"]
    answers = ask([f"correct\t33\t{p}000000\t33" for p in prefixes])
    for prefix, got in zip(prefixes, answers):
        expected = region_codes(prefix)
        if len(expected) != 1 or got not in expected:
            failures.append(f"{prefix}: ours {got}, phonenumbers {sorted(expected)}")

    # a metropolitan mobile keeps the French code
    mobile_fr = national(phonenumbers.example_number_for_type("FR", PhoneNumberType.MOBILE))
    (got,) = ask([f"correct\t33\t{mobile_fr}\t33"])
    if got != "33":
        failures.append(f"{mobile_fr}: ours {got}, expected 33")

    # text-message numbers: French numbers of every kind, and overseas mobiles with their own code
    numbers = []
    for kind in (PhoneNumberType.MOBILE, PhoneNumberType.FIXED_LINE, PhoneNumberType.VOIP,
                 PhoneNumberType.TOLL_FREE, PhoneNumberType.SHARED_COST):
        example = phonenumbers.example_number_for_type("FR", kind)
        if example is not None:
            numbers.append(("FR", example))
    for region in OVERSEAS:
        numbers.append((region, phonenumbers.example_number_for_type(region, PhoneNumberType.MOBILE)))
    lines, expected = [], []
    for region, number in numbers:
        lines.append(f"sms\t{number.country_code}\t{national(number)}")
        expected.append(phonenumbers.format_number(number, PhoneNumberFormat.E164))
        # written with blanks, as people type them, it is the same number once parsed again
        spaced = " ".join(national(number)[i:i + 2] for i in range(0, 10, 2))
        lines.append(f"sms\t+{number.country_code}\t{national(number)}")
        expected.append(phonenumbers.format_number(phonenumbers.parse(spaced, region), PhoneNumberFormat.E164))
    for line, want, got in zip(lines, expected, ask(lines)):
        if got != want:
            failures.append(f"{line!r}: ours {got}, phonenumbers {want}")
        elif not phonenumbers.is_valid_number(phonenumbers.parse(got, None)):
            failures.append(f"{line!r}: {got} is not a valid number for phonenumbers")

    for f in failures:
        print(f)
    print(f"{len(prefixes) + 1} corrections, {len(lines)} text-message numbers, {len(failures)} failures")
    sys.exit(1 if failures else 0)


main()
