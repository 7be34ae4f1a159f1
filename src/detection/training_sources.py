"""The text the detector's models are made from: Debian's packages, each at the
version the models were made from, and the files of it that are read.

Each source is (package, version, kind, language, files): `kind` is the kind
of text (messages, documentation, prose); `language` is a gettext code, or
None where the path names it (the first group of `files`, a regular
expression matched against the package's paths, without the leading '/').

Translated manual pages (the manpages-* packages) and other detectors' test
files are kept out for good: the benchmark measures the detector on them as
text it was never made from, so they may neither make nor tune it.
"""

from collections import namedtuple

Source = namedtuple("Source", "package version kind language files")

# The gettext catalogs the system and the build's packages install; but not
# iso-codes', whose names of places, languages and currencies stay as they are
# in every language (Děčín, Düzce, Forlì): lists of foreign words, no text
# of the language they are filed under.
_CATALOGS = r"usr/share/locale/([A-Za-z_]+)/LC_MESSAGES/[^/]+\.mo"
MESSAGE_PACKAGES = {
    "adduser": "3.134",
    "appstream": "0.16.1-2",
    "apt": "2.6.1",
    "at-spi2-common": "2.46.0-5",
    "bash": "5.2.15-2+b8",
    "binutils-common": "2.40-2",
    "coreutils": "9.1-1",
    "cpio": "2.13+dfsg-7.1",
    "diffutils": "1:3.8-4",
    "dpkg": "1.21.22",
    "findutils": "4.9.0-4",
    "fp-utils-3.2.2": "3.2.2+dfsg-20",
    "gettext": "0.21-12",
    "gettext-base": "0.21-12",
    "git": "1:2.39.5-0+deb12u3",
    "gnucobol3": "3.1.2-5+b1",
    "gnupg-l10n": "2.2.40-1.1+deb12u2",
    "grep": "3.8-5",
    "gsettings-desktop-schemas": "43.0-1",
    "icoutils": "0.32.3-4",
    "krb5-locales": "1.20.1-2+deb12u5",
    "libapt-pkg6.0": "2.6.1",
    "libavahi-common-data": "0.8-10+deb12u1",
    "libc-l10n": "2.36-9+deb12u15",
    "libdpkg-perl": "1.21.22",
    "libelf1": "0.188-2.1",
    "libexif12": "0.6.24-1+deb12u1",
    "libgdk-pixbuf2.0-common": "2.42.10+dfsg-1+deb12u2",
    "libglib2.0-data": "2.74.6-2+deb12u9",
    "libgnutls30": "3.7.9-2+deb12u7",
    "libgphoto2-port12": "2.5.30-1",
    "libgstreamer-plugins-base1.0-0": "1.22.0-3+deb12u7",
    "libgstreamer1.0-0": "1.22.0-2+deb12u1",
    "libgtk2.0-common": "2.24.33-2+deb12u1",
    "libidn2-0": "2.3.3-1+b1",
    "libpam-runtime": "1.5.2-6+deb12u1",
    "libpopt0": "1.19+dfsg-1",
    "libpq5": "15.18-0+deb12u1",
    "login": "1:4.13+dfsg1-1+deb12u1",
    "make": "4.3-4.1",
    "man-db": "2.11.2-2",
    "net-tools": "2.10-0.1+deb12u2",
    "packagekit": "1.2.6-5+deb12u1",
    "polkitd": "122-3",
    "postgresql-15": "15.18-0+deb12u1",
    "postgresql-client-15": "15.18-0+deb12u1",
    "procps": "2:4.0.2-3",
    "psmisc": "23.6-1",
    "python-apt-common": "2.6.0",
    "sed": "4.9-1",
    "shared-mime-info": "2.2-1",
    "software-properties-common": "0.99.30-4.1~deb12u1",
    "systemd": "252.39-1~deb12u2",
    "tar": "1.34+dfsg-1.2+deb12u1",
    "wget": "1.21.3-1+deb12u1",
    "xdg-user-dirs": "0.18-1",
    "xkb-data": "2.35.1-1",
    "xz-utils": "5.4.1-1+deb12u2",
}

SOURCES = [Source(package, version, "messages", None, _CATALOGS)
           for package, version in MESSAGE_PACKAGES.items()]

# Documentation and prose, fetched with apt-get download (generate-models.py
# --fetch) where the system does not have them installed.
_DOCS = "documentation"
_PROSE = "prose"
SOURCES += [
    Source("aptitude-doc-cs", "0.8.13-5", _DOCS, "cs", r"usr/share/doc/aptitude/html/cs/[^/]+\.html"),
    Source("aptitude-doc-es", "0.8.13-5", _DOCS, "es", r"usr/share/doc/aptitude/html/es/[^/]+\.html"),
    Source("aptitude-doc-fi", "0.8.13-5", _DOCS, "fi", r"usr/share/doc/aptitude/html/fi/[^/]+\.html"),
    Source("aptitude-doc-fr", "0.8.13-5", _DOCS, "fr", r"usr/share/doc/aptitude/html/fr/[^/]+\.html"),
    Source("aptitude-doc-it", "0.8.13-5", _DOCS, "it", r"usr/share/doc/aptitude/html/it/[^/]+\.html"),
    Source("aptitude-doc-ja", "0.8.13-5", _DOCS, "ja", r"usr/share/doc/aptitude/html/ja/[^/]+\.html"),
    Source("aptitude-doc-nl", "0.8.13-5", _DOCS, "nl", r"usr/share/doc/aptitude/html/nl/[^/]+\.html"),
    Source("aptitude-doc-ru", "0.8.13-5", _DOCS, "ru", r"usr/share/doc/aptitude/html/ru/[^/]+\.html"),
    Source("debian-faq-de", "11.1", _DOCS, "de", r"usr/share/doc/debian/FAQ/de/[^/]+\.html"),
    Source("debian-faq-fr", "11.1", _DOCS, "fr", r"usr/share/doc/debian/FAQ/fr/[^/]+\.html"),
    Source("debian-faq-it", "11.1", _DOCS, "it", r"usr/share/doc/debian/FAQ/it/[^/]+\.html"),
    Source("debian-faq-ja", "11.1", _DOCS, "ja", r"usr/share/doc/debian/FAQ/ja/[^/]+\.html"),
    Source("debian-faq-ko", "11.1", _DOCS, "ko", r"usr/share/doc/debian/FAQ/ko/[^/]+\.html"),
    Source("debian-faq-nl", "11.1", _DOCS, "nl", r"usr/share/doc/debian/FAQ/nl/[^/]+\.html"),
    Source("debian-faq-pt", "11.1", _DOCS, "pt", r"usr/share/doc/debian/FAQ/pt/[^/]+\.html"),
    Source("debian-faq-ru", "11.1", _DOCS, "ru", r"usr/share/doc/debian/FAQ/ru/[^/]+\.html"),
    Source("debian-faq-zh-cn", "11.1", _DOCS, "zh_CN", r"usr/share/doc/debian/FAQ/zh-cn/[^/]+\.html"),
    Source("debian-reference-de", "2.100", _DOCS, "de", r"usr/share/debian-reference/[^/]+\.de\.html"),
    Source("debian-reference-en", "2.100", _DOCS, "en", r"usr/share/debian-reference/[^/]+\.en\.html"),
    Source("debian-reference-es", "2.100", _DOCS, "es", r"usr/share/debian-reference/[^/]+\.es\.html"),
    Source("debian-reference-fr", "2.100", _DOCS, "fr", r"usr/share/debian-reference/[^/]+\.fr\.html"),
    Source("debian-reference-it", "2.100", _DOCS, "it", r"usr/share/debian-reference/[^/]+\.it\.html"),
    Source("debian-reference-ja", "2.100", _DOCS, "ja", r"usr/share/debian-reference/[^/]+\.ja\.html"),
    Source("debian-reference-pt", "2.100", _DOCS, "pt", r"usr/share/debian-reference/[^/]+\.pt\.html"),
    Source("debian-reference-zh-cn", "2.100", _DOCS, "zh_CN", r"usr/share/debian-reference/[^/]+\.zh-cn\.html"),
    Source("debian-reference-zh-tw", "2.100", _DOCS, "zh_TW", r"usr/share/debian-reference/[^/]+\.zh-tw\.html"),
    Source("developers-reference-de", "12.18", _DOCS, "de", r"usr/share/developers-reference/de/[^/]+\.html"),
    Source("developers-reference-fr", "12.18", _DOCS, "fr", r"usr/share/developers-reference/fr/[^/]+\.html"),
    Source("developers-reference-it", "12.18", _DOCS, "it", r"usr/share/developers-reference/it/[^/]+\.html"),
    Source("developers-reference-ja", "12.18", _DOCS, "ja", r"usr/share/developers-reference/ja/[^/]+\.html"),
    Source("developers-reference-ru", "12.18", _DOCS, "ru", r"usr/share/developers-reference/ru/[^/]+\.html"),
    Source("fortunes-bg", "1.4", _PROSE, "bg", r"usr/share/games/fortunes/bg/[^/.]+"),
    Source("fortunes-br", "20220821", _PROSE, "pt_BR", r"usr/share/games/fortunes/brasil"),
    Source("fortunes-cs", "2.0.9-1.1", _PROSE, "cs", r"usr/share/games/fortunes/cs/[^/.]+"),
    Source("fortunes-de", "0.35-1", _PROSE, "de", r"usr/share/games/fortunes/de/[^/.]+"),
    Source("fortunes-es", "1.36", _PROSE, "es", r"usr/share/games/fortunes/es/[^/.]+"),
    Source("fortunes-it", "1.99-4.1", _PROSE, "it", r"usr/share/games/fortunes/it/[^/.]+"),
    Source("fortunes-min", "1:1.99.1-7.3", _PROSE, "en", r"usr/share/games/fortunes/fortunes"),
    Source("fortunes-pl", "0.0.20130525-3", _PROSE, "pl", r"usr/share/games/fortunes/pl/[^/.]+"),
    Source("fortunes-ru", "1.52-3.1", _PROSE, "ru", r"usr/share/games/fortunes/ru/[^/.]+"),
    Source("installation-guide-amd64", "20230508+deb12u1", _DOCS, None, r"usr/share/doc/installation-guide-amd64/([a-zA-Z_]+)/[^/]+\.html"),
    Source("maint-guide-ca", "1.2.53", _DOCS, "ca", r"usr/share/doc/maint-guide-ca/html/[^/]+\.html"),
    Source("maint-guide-de", "1.2.53", _DOCS, "de", r"usr/share/doc/maint-guide-de/html/[^/]+\.html"),
    Source("maint-guide-es", "1.2.53", _DOCS, "es", r"usr/share/doc/maint-guide-es/html/[^/]+\.html"),
    Source("maint-guide-fr", "1.2.53", _DOCS, "fr", r"usr/share/doc/maint-guide-fr/html/[^/]+\.html"),
    Source("maint-guide-it", "1.2.53", _DOCS, "it", r"usr/share/doc/maint-guide-it/html/[^/]+\.html"),
    Source("maint-guide-ja", "1.2.53", _DOCS, "ja", r"usr/share/doc/maint-guide-ja/html/[^/]+\.html"),
    Source("maint-guide-ru", "1.2.53", _DOCS, "ru", r"usr/share/doc/maint-guide-ru/html/[^/]+\.html"),
    Source("maint-guide-vi", "1.2.53", _DOCS, "vi", r"usr/share/doc/maint-guide-vi/html/[^/]+\.html"),
    Source("maint-guide-zh-cn", "1.2.53", _DOCS, "zh_CN", r"usr/share/doc/maint-guide-zh-cn/html/[^/]+\.html"),
    Source("maint-guide-zh-tw", "1.2.53", _DOCS, "zh_TW", r"usr/share/doc/maint-guide-zh-tw/html/[^/]+\.html"),
]
