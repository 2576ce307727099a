#!/usr/bin/env python3
"""Writes the seed corpora under fuzz/corpus/ from cases the tests use. Run again after changing a seed."""
import io
import os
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


def pipenetwork():
    header = "id,to,area_ha,psi,length_m,slope,ground_up,ground_down,invert_up,n,t1_min,diameter_mm\n"
    write("fuzz_pipenetwork", "two-heads", header +
          "A,C,1.0,0.6,100,0.004,20.0,19.6,18.5,0.013,10,500\n"
          "B,C,0.8,0.6,80,0.005,20.2,19.6,,0.013,10,500\n"
          "C,D,0.5,0.6,120,0.003,19.6,19.3,,0.013,,800\n"
          "D,,0.3,0.6,100,0.004,19.3,18.5,,0.013,,800\n")
    write("fuzz_pipenetwork", "no-elevations", "id,to,area_ha,psi,length_m,slope,n,t1_min\n"
          "1,2,2.0,0.6,150,0.003,0.013,10\n2,,1.5,0.6,200,0.002,0.013,\n")
    write("fuzz_pipenetwork", "cycle", "id,to,area_ha,psi,length_m,slope\na,b,1,0.5,10,0.01\nb,a,1,0.5,10,0.01\n")


def dailyseries():
    days = "".join("2001-01-%02d,%s\n" % (d, ["0", "2", "2.1", "12.5", "40"][d % 5]) for d in range(1, 29))
    write("fuzz_dailyseries", "series", "日期,日雨量(mm)\n" + days)
    write("fuzz_dailyseries", "snow", "日期\t日雨量\t降雪\n20010101\t5\t1\n20010102\t3\t0\n20010104\t7\t\n")
    write("fuzz_dailyseries", "surfaces", "名称,面积(m²),雨量径流系数φ\n屋面,1200,0.85\n绿地,800,0.15\n")
    write("fuzz_dailyseries", "facilities",
          "名称,类型,有效调蓄容积(m³),服务面积(m²)\n雨水花园,生物滞留,35,1200\n")


if __name__ == "__main__":
    # Rewrites the seeds made here and removes none: seeds kept from findings and the spreadsheet seeds
    # were added by hand.
    for make in (evaluator, formulatexts, userformulafile, updatedescription, packageverification,
                 packageunpacking, settingsfile, pipenetwork, dailyseries):
        make()
