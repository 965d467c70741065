#!/usr/bin/env python3
"""Writes the two sample tax forms: a plain one, and one whose pages repeat a block of records."""

import pathlib

HERE = pathlib.Path(__file__).parent


def pdf(pages, fields):
    """pages: lists of (x, y, label); fields: (full name, page, x, y, width)."""
    objects = []

    def add(body):
        objects.append(body)
        return len(objects)

    catalog = add(None)
    pages_ref = add(None)
    font = add(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>")
    page_refs = []
    annots = {index: [] for index in range(len(pages))}
    # The field tree: every dotted name is a chain of parents ending in a widget.
    nodes = {}

    def node(name):
        if name not in nodes:
            nodes[name] = {"ref": add(None), "kids": [], "widget": None}
            parent = name.rpartition(".")[0]
            if parent:
                node(parent)["kids"].append(name)
        return nodes[name]

    for name, page, x, y, width in fields:
        node(name)["widget"] = (page, x, y, width)
    for index, labels in enumerate(pages):
        text = b"BT /F1 10 Tf " + b" ".join(
            b"1 0 0 1 %d %d Tm (%s) Tj" % (x, y, label.encode("latin-1")) for x, y, label in labels
        ) + b" ET"
        content = add(b"<< /Length %d >>\nstream\n%s\nendstream" % (len(text), text))
        page_refs.append(add(None))
        objects[page_refs[-1] - 1] = ("page", index, content)
    roots = []
    for name, data in nodes.items():
        parent = name.rpartition(".")[0]
        short = name.rpartition(".")[2].encode()
        entries = [b"/T (%s)" % short]
        if parent:
            entries.append(b"/Parent %d 0 R" % nodes[parent]["ref"])
        else:
            roots.append(data["ref"])
        if data["kids"]:
            entries.append(b"/Kids [%s]" % b" ".join(b"%d 0 R" % nodes[kid]["ref"] for kid in data["kids"]))
        if data["widget"]:
            page, x, y, width = data["widget"]
            entries.append(
                b"/FT /Tx /Type /Annot /Subtype /Widget /Rect [%d %d %d %d] /P %d 0 R /F 4 "
                b"/DA (/F1 10 Tf 0 g) /MK << /BC [0 0 0] >>" % (x, y, x + width, y + 16, page_refs[page])
            )
            annots[page].append(data["ref"])
        objects[data["ref"] - 1] = b"<< " + b" ".join(entries) + b" >>"
    for ref in page_refs:
        _, index, content = objects[ref - 1]
        objects[ref - 1] = (
            b"<< /Type /Page /Parent %d 0 R /MediaBox [0 0 595 842] /Contents %d 0 R "
            b"/Resources << /Font << /F1 %d 0 R >> >> /Annots [%s] >>"
            % (pages_ref, content, font, b" ".join(b"%d 0 R" % a for a in annots[index]))
        )
    objects[pages_ref - 1] = b"<< /Type /Pages /Count %d /Kids [%s] >>" % (
        len(page_refs), b" ".join(b"%d 0 R" % ref for ref in page_refs))
    objects[catalog - 1] = (
        b"<< /Type /Catalog /Pages %d 0 R /AcroForm << /Fields [%s] /DA (/F1 10 Tf 0 g) "
        b"/DR << /Font << /F1 %d 0 R >> >> >> >>"
        % (pages_ref, b" ".join(b"%d 0 R" % ref for ref in roots), font))
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n%s\nendobj\n" % (number, body)
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
    out += b"trailer\n<< /Size %d /Root %d 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, catalog, xref)
    return bytes(out)


def fdf(fields, pdf_name):
    return (b"%FDF-1.2\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /FDF << /Fields [\n" + fields +
            b"\n] /F (" + pdf_name + b") >> >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n")


plain_fields = [("meno", 0, 150, 700, 250), ("datum", 0, 150, 670, 100), ("R1", 0, 150, 640, 100),
                ("R10Z", 0, 150, 610, 20), ("R10", 0, 180, 610, 100), ("R1-2", 0, 150, 580, 100),
                ("platca", 0, 150, 550, 20)]
(HERE / "vzor-c.pdf").write_bytes(pdf(
    [[(40, 705, "Meno"), (40, 675, "Datum"), (40, 645, "Riadok 1"), (40, 615, "Riadok 10"),
      (40, 585, "Riadok 1-2"), (40, 555, "Platca")]], plain_fields))
(HERE / "vzor-c.fdf").write_bytes(fdf(
    b"<< /V ()/T (meno)>>\n<< /V ()/T (datum)>>\n<< /V ()/T (R1)>>\n<< /V ()/T (R10Z)>>\n"
    b"<< /V ()/T (R10)>>\n<< /V ()/T (R1-2)>>\n<< /V ()/T (platca)>>", b"vzor-c.pdf"))

kids_fields = [("firma", 0, 150, 760, 250)]
for page in (1, 2):
    kids_fields.append((f"{page}.Strana", page - 1, 500, 790, 40))
    for place, y in (("a", 700), ("b", 650)):
        kids_fields.append((f"{page}.{place}.nazov", page - 1, 150, y, 250))
        kids_fields.append((f"{page}.{place}.suma", page - 1, 420, y, 100))
(HERE / "zoznam-c.pdf").write_bytes(pdf(
    [[(40, 765, "Firma"), (450, 795, "Strana"), (40, 705, "Polozka"), (40, 655, "Polozka")],
     [(450, 795, "Strana"), (40, 705, "Polozka"), (40, 655, "Polozka")]], kids_fields))
(HERE / "zoznam-c.fdf").write_bytes(fdf(b"<< /V ()/T (firma)>>\n<<KIDPAGE>>", b"zoznam-c.pdf"))
(HERE / "zoznam-c.page").write_bytes(
    b"<< /T ()/Kids [<< /V ()/T (Strana)>> << /T (a)/Kids [<<KID01_1>>]>> "
    b"<< /T (b)/Kids [<<KID01_2>>]>>]>>")
(HERE / "zoznam-c.record").write_bytes(b"<< /V ()/T (nazov)>> << /V ()/T (suma)>>")
