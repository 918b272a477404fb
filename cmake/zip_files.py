"""Writes a zip of files by their bare names, the same bytes for the same files: in the order
given, each with the one time given (seconds since 1970, UTC), no owner, no extra fields.

    python3 cmake/zip_files.py OUT.zip SECONDS FILE...
"""
import sys
import time
import zipfile


def main():
    out, seconds, files = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    stamp = time.gmtime(max(seconds, 315532800))[:6]  # a zip's times start in 1980
    with zipfile.ZipFile(out, 'w') as archive:
        for path in files:
            entry = zipfile.ZipInfo(path.replace('\\', '/').rsplit('/', 1)[-1], stamp)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.external_attr = 0o644 << 16
            entry.create_system = 3  # Unix, so the permissions above are read
            with open(path, 'rb') as source:
                archive.writestr(entry, source.read(), compresslevel=9)


if __name__ == '__main__':
    main()
