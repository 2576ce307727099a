"""Reads a .docx back with python-docx, as a reviewer's Word would, and prints what it found as JSON:
the paragraphs with their styles, every table's cells, which rows repeat as headers, each cell's
alignment, the footer's fields, the page and the pictures."""
import json
import re
import sys

import docx
from docx.oxml.ns import qn


def alignment(cell):
    jc = cell.paragraphs[0]._p.find(qn("w:pPr") + "/" + qn("w:jc"))
    return jc.get(qn("w:val")) if jc is not None else ""


def table_json(table):
    rows = table.rows
    return {
        "cells": [[cell.text for cell in row.cells] for row in rows],
        "align": [[alignment(cell) for cell in row.cells] for row in rows],
        "header": [row._tr.find(qn("w:trPr") + "/" + qn("w:tblHeader")) is not None for row in rows],
    }


def main(path):
    document = docx.Document(path)
    section = document.sections[0]
    footer_xml = section.footer._element.xml
    out = {
        "paragraphs": [{"style": p.style.name, "text": p.text} for p in document.paragraphs],
        "tables": [table_json(t) for t in document.tables],
        "footer": section.footer.paragraphs[0].text if section.footer.paragraphs else "",
        "footer_fields": [f.strip() for f in re.findall(r"<w:instrText[^>]*>([^<]*)<", footer_xml)],
        "header": section.header.paragraphs[0].text if section.header.paragraphs else "",
        "landscape": section.orientation == docx.enum.section.WD_ORIENT.LANDSCAPE,
        "pictures": len(document.inline_shapes),
        "title": document.core_properties.title,
    }
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
