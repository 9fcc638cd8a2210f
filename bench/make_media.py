#!/usr/bin/env python3
"""Scales the valid sample sets to a medium of about N files for whole-run measurements.

    bench/make_media.py construction 20000 /tmp/media/c20000
    bench/make_media.py design 20000 /tmp/media/d20000
    bench/make_media.py photo 50000 /tmp/media/p50000

construction: samples/construction with PLAN\\PLAN.XML listing N-4 original files in PLAN\\ORG.
photo: samples/construction with a PHOTO folder whose PHOTO.XML lists N-7 photos in PHOTO\\PIC
(the photo management file of samples/construction-drawings, grown).
design: samples/design (two media), each REPORT\\REPORT.XML listing report PDFs with fifteen
original files each (more beyond 20,000 files: there are 1,296 report numbers), the same
REPORT.XML on both media and half of the documents on each. Every listed document exists and every
file is a real PDF of about --size bytes (a catalog with an outline, one page whose content
stream fills the rest), so the set stays clean: its report holds no finding. --report-size makes
the report PDFs, the ones the PDF check reads, of another size (a few MB: several blocks of its
scan each).
"""
import argparse
import os
import re
import shutil
import sys

SAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "samples")
ALNUM = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
ORIGINALS_PER_REPORT = 15
NL = b"\r\n"  # the samples' line end


def tag(name):
    return name.encode("cp932")


def element(name, text):
    return b"<" + tag(name) + b">" + text.encode("cp932") + b"</" + tag(name) + b">" + NL


def pdf_bytes(size, title):
    """A clean PDF of about size bytes, CR line ends, with a cross-reference table."""
    e = b"\r"
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R /Outlines 3 0 R >>",
        b"<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
        b"<< /Type /Outlines /First 6 0 R /Last 6 0 R /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 5 0 R"
        b" /Resources << /Font << /F1 7 0 R >> >> >>",
        None,  # the content stream, sized below
        b"<< /Title (" + title.encode("ascii") + b") /Parent 3 0 R /Dest [4 0 R /Fit] >>",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    ]
    text = b"BT /F1 12 Tf 72 760 Td (" + title.encode("ascii") + b") Tj ET"
    filler = max(0, size - 900)
    # Comment lines keep the stream a valid content stream of any length.
    lines = []
    while filler > 0:
        n = min(filler, 78)
        lines.append(b"%" + b"x" * max(0, n - 2))
        filler -= n
    stream = text + e + e.join(lines)
    objects[4] = b"<< /Length " + str(len(stream)).encode() + b" >>" + e + b"stream" + e + stream + e + b"endstream"
    out = bytearray(b"%PDF-1.4" + e + b"%\xe2\xe3\xcf\xd3" + e)
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += str(number).encode() + b" 0 obj" + e + body + e + b"endobj" + e
    xref = len(out)
    out += b"xref" + e + b"0 " + str(len(objects) + 1).encode() + e + b"0000000000 65535 f" + e
    for offset in offsets:
        out += b"%010d 00000 n" % offset + e
    out += b"trailer" + e + b"<< /Size " + str(len(objects) + 1).encode() + b" /Root 1 0 R >>" + e
    out += b"startxref" + e + str(xref).encode() + e + b"%%EOF" + e
    return bytes(out)


def serial2(i):
    """The i-th two-character serial number: a letter or digit, then a digit; never "00"."""
    i += 1
    return ALNUM[i // 10] + str(i % 10)


def alnum2(i):
    return ALNUM[i // 36] + ALNUM[i % 36]


def replace_block(xml, name, blocks):
    """Replaces every <name>…</name> block of xml by the given blocks (bytes) at the first one."""
    start_tag, end_tag = b"<" + tag(name) + b">", b"</" + tag(name) + b">" + NL
    first = xml.index(start_tag)
    last = xml.rindex(end_tag) + len(end_tag)
    return xml[:first] + b"".join(blocks) + xml[last:]


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def make_construction(files, out, size, report_size):
    del report_size  # a construction set has no report PDFs
    medium = os.path.join(out, "medium")
    shutil.copytree(os.path.join(SAMPLES, "construction", "medium"), medium)
    org = os.path.join(medium, "PLAN", "ORG")
    os.remove(os.path.join(org, "PLA01_01.PDF"))
    originals = max(1, files - 4)
    # Up to 359 serial numbers of two characters, both of the plans and of their originals.
    per_plan = max(100, -(-originals // 359))
    blocks = []
    for plan in range((originals + per_plan - 1) // per_plan):
        entries = []
        for k in range(min(per_plan, originals - plan * per_plan)):
            name = "PLA%s_%s.PDF" % (serial2(plan), serial2(k))
            write(os.path.join(org, name), pdf_bytes(size, name))
            entries.append(b"<" + tag("オリジナルファイル情報") + b">" + NL +
                           element("施工計画書オリジナルファイル名", name) +
                           element("施工計画書オリジナルファイル作成ソフトバージョン情報", "文書作成ソフト") +
                           element("オリジナルファイル内容", "施工計画書") +
                           b"</" + tag("オリジナルファイル情報") + b">" + NL)
        blocks.append(b"<" + tag("施工計画書情報") + b">" + NL + element("シリアル番号", str(plan + 1)) +
                      element("施工計画書名称", "施工計画書") + b"".join(entries) +
                      b"</" + tag("施工計画書情報") + b">" + NL)
    plan_xml = os.path.join(medium, "PLAN", "PLAN.XML")
    with open(plan_xml, "rb") as f:
        xml = f.read()
    write(plan_xml, replace_block(xml, "施工計画書情報", blocks))
    return os.path.join(medium, "INDEX_C.XML")


def make_photo(files, out, size, report_size):
    del size, report_size  # the photos are never read: every one is the sample's small JPEG
    medium = os.path.join(out, "medium")
    shutil.copytree(os.path.join(SAMPLES, "construction", "medium"), medium)
    index = os.path.join(medium, "INDEX_C.XML")
    with open(index, "rb") as f:
        xml = f.read()
    after = b"</" + tag("施工計画書オリジナルファイルフォルダ名") + b">" + NL
    at = xml.index(after) + len(after)
    write(index, xml[:at] + element("写真フォルダ名", "PHOTO") + xml[at:])
    source = os.path.join(SAMPLES, "construction-drawings", "medium", "PHOTO")
    photo = os.path.join(medium, "PHOTO")
    pic = os.path.join(photo, "PIC")
    os.makedirs(pic)
    shutil.copy(os.path.join(source, "PHOTO05.DTD"), photo)
    with open(os.path.join(source, "PIC", "P0000001.JPG"), "rb") as f:
        jpeg = f.read()
    blocks = []
    for serial in range(1, max(1, files - 7) + 1):
        name = "P%07d.JPG" % serial
        write(os.path.join(pic, name), jpeg)
        blocks.append(b"<" + tag("写真情報") + b">" + NL +
                      b"<" + tag("写真ファイル情報") + b">" + NL +
                      element("シリアル番号", str(serial)) + element("写真ファイル名", name) +
                      element("写真ファイル日本語名", "施工状況") + element("メディア番号", "1") +
                      b"</" + tag("写真ファイル情報") + b">" + NL +
                      b"<" + tag("撮影工種区分") + b">" + NL +
                      element("写真-大分類", "工事") + element("写真区分", "施工状況写真") +
                      element("写真タイトル", "施工状況") +
                      b"</" + tag("撮影工種区分") + b">" + NL +
                      b"<" + tag("撮影情報") + b">" + NL +
                      element("撮影箇所", "No.1付近") + element("撮影年月日", "2021-08-20") +
                      b"</" + tag("撮影情報") + b">" + NL +
                      element("代表写真", "0") + element("提出頻度写真", "0") +
                      b"</" + tag("写真情報") + b">" + NL)
    with open(os.path.join(source, "PHOTO.XML"), "rb") as f:
        xml = f.read()
    # The sample names a folder of reference drawings, which this medium has none of.
    xml = re.sub(b"<" + tag("参考図フォルダ名") + b">[^<]*</" + tag("参考図フォルダ名") + b">" + NL, b"", xml)
    write(os.path.join(photo, "PHOTO.XML"), replace_block(xml, "写真情報", blocks))
    return index


def make_design(files, out, size, report_size):
    media = ["1", "2"]
    # Up to 1,296 report numbers of two characters: a larger set has more originals a report.
    originals_per_report = max(ORIGINALS_PER_REPORT, -(-(files - 4 * len(media)) // (36 * 36)) - 1)
    per_report = originals_per_report + 1
    reports = max(len(media), (files - 4 * len(media)) // per_report)
    folders = []
    for medium in media:
        folder = os.path.join(out, medium)
        shutil.copytree(os.path.join(SAMPLES, "design", medium), folder)
        report = os.path.join(folder, "REPORT")
        for name in os.listdir(report):
            if name.endswith(".PDF"):
                os.remove(os.path.join(report, name))
        org = os.path.join(report, "ORG")
        for name in os.listdir(org):
            os.remove(os.path.join(org, name))
        folders.append(report)
    # Every medium holds the same REPORT.XML; the documents are spread over the media in order.
    blocks = []
    for number in range(reports):
        report = folders[number * len(media) // reports]
        code = alnum2(number)
        pdf = "REPORT%s.PDF" % code
        write(os.path.join(report, pdf), pdf_bytes(report_size or size, pdf))
        entries = []
        for k in range(originals_per_report):
            name = "REP%s_%s.PDF" % (code, alnum2(k + 1))
            write(os.path.join(report, "ORG", name), pdf_bytes(size, name))
            entries.append(b"<" + tag("報告書オリジナルファイル情報") + b">" + NL +
                           element("報告書オリジナルファイル名", name) +
                           b"</" + tag("報告書オリジナルファイル情報") + b">" + NL)
        blocks.append(b"<" + tag("報告書ファイル情報") + b">" + NL + element("報告書名", "詳細設計業務報告書") +
                      element("報告書ファイル名", pdf) + b"".join(entries) +
                      b"</" + tag("報告書ファイル情報") + b">" + NL)
    for report in folders:
        report_xml = os.path.join(report, "REPORT.XML")
        with open(report_xml, "rb") as f:
            xml = f.read()
        write(report_xml, replace_block(xml, "報告書ファイル情報", blocks))
    return os.path.join(out, "<>", "INDEX_D.XML")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("kind", choices=["construction", "design", "photo"])
    parser.add_argument("files", type=int, help="about how many files the set holds")
    parser.add_argument("out", help="folder to create (must not exist)")
    parser.add_argument("--size", type=int, default=35000, help="bytes per PDF (default 35000)")
    parser.add_argument("--report-size", type=int, help="bytes per report PDF of a design set (default --size)")
    args = parser.parse_args()
    if os.path.exists(args.out):
        sys.exit(args.out + " exists")
    os.makedirs(args.out)
    make = {"construction": make_construction, "design": make_design, "photo": make_photo}[args.kind]
    # The management-file argument of the batch run.
    print(make(args.files, args.out, args.size, args.report_size))


if __name__ == "__main__":
    main()
