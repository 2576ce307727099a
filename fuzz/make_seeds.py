#!/usr/bin/env python3
"""Writes the seed corpora under fuzz/corpus/ from cases the tests use. Run again after changing a seed."""
import io
import os
import shutil
import stat
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def evaluator():
    cases = ["2011*(1+0.811*(10g2))/(10+8)^(0.711)", "(0-2)^3", "10g100^2", "2^3^2", "(eg2)", "1e300*1e300",
             "0^(0-1)", "2.5E2", "(2+3", "2*-3", "∏*2", "10^400.5", "8/2/2", "1 0+1", "2(3)"]
    for i, case in enumerate(cases):
        write("fuzz_evaluator", f"seed{i:02}", case)


def formulatexts():
    cases = ["2011|0.811||8|0.711|4369", "167|0.5|83.5|10|0.7|8465", "|||||", "4369|1|0|2|0.5|4898",
             "1,5|a|b|c|d|50", "-1|0|0|-10|0|17"]
    for i, case in enumerate(cases):
        write("fuzz_formulatexts", f"seed{i:02}", case)


def userformulafile():
    first = "50001|广东|深圳|4369|2011|0.811||8|0.711\r\n"
    second = "50002|北京|北京|4369|1|0||2|0.5\r\n0|1|2\r\n"
    text = first + second
    write("fuzz_userformulafile", "gbk", text.encode("gbk"))
    write("fuzz_userformulafile", "utf8", text.encode("utf-8"))
    write("fuzz_userformulafile", "utf8bom", b"\xef\xbb\xbf" + text.encode("utf-8"))
    write("fuzz_userformulafile", "utf16le", b"\xff\xfe" + text.encode("utf-16-le"))
    write("fuzz_userformulafile", "utf16be", b"\xfe\xff" + text.encode("utf-16-be"))
    write("fuzz_userformulafile", "lineends", b"a\r\nb\nc\rd")
    write("fuzz_userformulafile", "unpairedsurrogate", bytes.fromhex("FFFE00D80D000A003500"))
    write("fuzz_userformulafile", "gbklonelead", "50001|广东|深圳".encode("gbk") + b"\x81")
    write("fuzz_userformulafile", "malformed", "x|广东|深圳|4369|1|0||2|0.5\r\n\"q|\"\"|b\r\n".encode("gbk"))


def updatedescription():
    cases = ["1.06\r\nhttp://h/p.zip\r\n新增城市\r\n@@@@", "1.06|http://h/p.zip|新增城市|@@@@trailer",
             "1.1|u|\"a|b \"\"c\"\"\"|d@@@@", "1.1|\"u\"x|@@@@", "1.1|u|a\nb@@@@", "1.06|u|\"support@\"@@@@",
             "1.06\x00http://h/p.zip@\x00support@", "1.06\x00u\x00a\rb\x00\"q", "1.|\"éup@\"@@@\"@@@@"]
    for i, case in enumerate(cases):
        write("fuzz_updatedescription", f"seed{i:02}", case)


def packageverification():
    write("fuzz_packageverification", "empty-signature", b"\x00PK\x05\x06" + bytes(18))
    write("fuzz_packageverification", "raw-size", b"\x40" + bytes(range(64)) + b"package")
    write("fuzz_packageverification", "hex-size", b"\x80" + b"ab" * 64 + b"package")


def zip_bytes(entries):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for name, content, mode in entries:
            info = zipfile.ZipInfo(name)
            info.create_system = 3  # Unix, so the mode bits count
            info.external_attr = mode << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, content)
    return out.getvalue()


def packageunpacking():
    listing = "Pluvane Ver1.06\r\nres\\北京.jpg\r\nupdate.ini\r\n".encode("gbk")
    good = [("update.ini", listing, 0o100644), ("Pluvane Ver1.06", b"#!/bin/sh\n", 0o100755),
            ("res/北京.jpg", b"picture", 0o100644), ("docs/", b"", 0o040755)]
    write("fuzz_packageunpacking", "good", zip_bytes(good))
    write("fuzz_packageunpacking", "link", zip_bytes(good + [("res/current.jpg", b"\xe5\x8c\x97.jpg", 0o120777)]))
    write("fuzz_packageunpacking", "parent", zip_bytes(good + [("../evil.txt", b"evil", 0o100644)]))
    write("fuzz_packageunpacking", "linkout", zip_bytes(good + [("res2", b"../..", 0o120777)]))
    write("fuzz_packageunpacking", "nolist", zip_bytes(good[1:]))


def settingsfile():
    text = "[LASTDATA]\r\n省 = 广东\r\n市 = 深圳\r\n公式编号 = 1\r\n重现期 = 2\r\n降雨历时 = 10\r\n" \
           "[OPTIONS]\r\n显示适用范围图示 = 1\r\n"
    write("fuzz_settingsfile", "program", text)
    write("fuzz_settingsfile", "bom", b"\xef\xbb\xbf" + text.encode("utf-8"))
    write("fuzz_settingsfile", "odd", "; note\n[LASTDATA\n省=\n=x\n[LASTDATA]\n省 = a\n省 = b\n重现期=<<<EOT\n1\nEOT\n")


if __name__ == "__main__":
    shutil.rmtree(CORPUS, ignore_errors=True)
    for make in (evaluator, formulatexts, userformulafile, updatedescription, packageverification,
                 packageunpacking, settingsfile):
        make()
