# Usage: python3 make_probe_xmls.py <data folder>   (writes <data>/XML/*.XML)
# Writes one probe XML per (XML, edition) of XMLKanriList.CSV whose DTD is in DtdLib:
# every element of the DTD's model once (a choice by its first branch), fixed attributes
# with their value, so that the probe validates only against the unaltered DTD.
import re, sys, os
data = sys.argv[1]
def read(p): return open(p, 'rb').read().decode('cp932')
rows = [l.split(',') for l in read(os.path.join(data, 'CheckFile', 'XMLKanriList.CSV')).splitlines()[1:]]
dtdlib = {n.upper(): os.path.join(data, 'DtdLib', n) for n in os.listdir(os.path.join(data, 'DtdLib'))}

def tokenize(s):
    return re.findall(r'#PCDATA|[^\s(),|?*+]+|[(),|?*+]', s)

def parse_model(tokens, i):
    # returns (node, i); node = ('seq'|'choice', [items], occ) or ('name', n, occ)
    assert tokens[i] == '('
    i += 1; items = []; kind = 'seq'
    while True:
        if tokens[i] == '(':
            node, i = parse_model(tokens, i)
        else:
            node = ('name', tokens[i], ''); i += 1
            if i < len(tokens) and tokens[i] in '?*+':
                node = ('name', node[1], tokens[i]); i += 1
        items.append(node)
        if tokens[i] == ',': kind = 'seq'; i += 1; continue
        if tokens[i] == '|': kind = 'choice'; i += 1; continue
        if tokens[i] == ')': i += 1; break
    occ = ''
    if i < len(tokens) and tokens[i] in '?*+': occ = tokens[i]; i += 1
    return (kind, items, occ), i

def load(dtd):
    text = read(dtd)
    elems, attrs, order = {}, {}, []
    for m in re.finditer(r'<!ELEMENT\s+(\S+)\s+(.*?)>', text, re.S):
        name, model = m.group(1), m.group(2).strip()
        order.append(name)
        if model in ('EMPTY', 'ANY'): elems[name] = model
        else: elems[name] = parse_model(tokenize(model), 0)[0]
    for m in re.finditer(r'<!ATTLIST\s+(\S+)\s+(.*?)>', text, re.S):
        for a in re.finditer(r'(\S+)\s+(CDATA|\([^)]*\)|\S+)\s+(#FIXED\s+"[^"]*"|#REQUIRED|#IMPLIED|"[^"]*")', m.group(2)):
            attrs.setdefault(m.group(1), []).append(a.groups())
    return elems, attrs, order[0]

def emit(name, elems, attrs, depth, out):
    ind = '  ' * depth
    at = ''
    for an, at_type, default in attrs.get(name, []):
        if default.startswith('#FIXED'): at += ' %s=%s' % (an, default.split(None, 1)[1])
        elif default == '#REQUIRED':
            v = at_type[1:-1].split('|')[0].strip() if at_type.startswith('(') else '1'
            at += ' %s="%s"' % (an, v)
    model = elems[name]
    if model == 'EMPTY': out.append('%s<%s%s/>' % (ind, name, at)); return
    if model == 'ANY' or (model[0] in ('seq', 'choice') and any(it == ('name', '#PCDATA', '') for it in model[1])):
        out.append('%s<%s%s>1</%s>' % (ind, name, at, name)); return
    out.append('%s<%s%s>' % (ind, name, at))
    def walk(node):
        if node[0] == 'name': emit(node[1], elems, attrs, depth + 1, out)
        elif node[0] == 'seq':
            for it in node[1]: walk(it)
        else: walk(node[1][0])
    walk(model)
    out.append('%s</%s>' % (ind, name))

outdir = os.path.join(data, 'XML'); os.makedirs(outdir, exist_ok=True)
for r in rows:
    if not r or r[0] == '[EOF]' or len(r) < 6: continue
    kind, xml, dtdpath, edition = r[0], r[1], r[3], r[5]
    dtdname = dtdpath.split('\\')[-1]
    if dtdname.upper() not in dtdlib: print('no DTD', dtdname); continue
    base = xml.split('\\')[-1].rsplit('.', 1)[0]
    if 'SURV_' in xml: q = ('SURV_DOC' if 'SURV_DOC' in xml else 'SURV_XXX') + edition
    elif 'BORING\\DATA\\BED' in xml.upper(): q = 'BEDXXXX' + edition
    elif re.search(r'BORING\\TEST\\ST[BAS]', xml.upper()): q = 'STBXXXX' + edition
    elif xml == 'REGISTER\\REGISTER.XML' and edition >= 'R0203': q = 'REGISTER_' + kind + edition
    else: q = base + edition
    elems, attrs, root = load(dtdlib[dtdname.upper()])
    out = ['<?xml version="1.0" encoding="Shift_JIS"?>', '<!DOCTYPE %s SYSTEM "%s">' % (root, dtdname)]
    emit(root, elems, attrs, 0, out)
    open(os.path.join(outdir, q + '.XML'), 'wb').write(('\r\n'.join(out) + '\r\n').encode('cp932'))
    print(q + '.XML', dtdname)
